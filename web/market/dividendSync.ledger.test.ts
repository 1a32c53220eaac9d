// The dividend sync against a real ledger and a fake chart service.
import { describe, expect, test } from "vitest";
import { dbQuery, dividendRef, setSetting } from "../data";
import { addInstrument, addMember, addTransactionRow } from "../testing/ledgerRows";
import { useMarketLedger } from "../testing/marketLedger";
import { syncDividends } from "./dividendSync";

const ledger = useMarketLedger();

const dividends = () =>
  dbQuery<{ member_id: number; date: string; amount_minor: number; price: number; note: string; source_ref: string | null }>(
    "SELECT member_id, date, amount_minor, price, note, source_ref FROM transactions WHERE type = 'dividend' ORDER BY member_id, date",
  );

async function holding(symbol: string, members: { id: number; units: number }[]) {
  const id = await addInstrument({ kind: "stock", name: symbol, symbol });
  for (const member of members) {
    await addTransactionRow({ instrumentId: id, memberId: member.id, date: "2024-01-10", units: member.units, price: 100 });
  }
  return id;
}

describe("syncDividends", () => {
  test("within a day of the last sync it answers 0 without asking; forced, it runs", async () => {
    const { market } = ledger();
    const asha = await addMember();
    await holding("ABC.NS", [{ id: asha, units: 10 }]);
    market.setChart("ABC.NS", { days: [], dividends: [{ date: "2024-02-01", amount: 2 }] });
    await setSetting("dividends_synced_at", new Date(Date.now() - 23 * 3_600_000).toISOString());

    expect(await syncDividends(false)).toBe(0);
    expect(market.requests("chart")).toEqual([]);

    expect(await syncDividends(true)).toBe(1);
    expect((await dividends()).map((row) => [row.date, row.amount_minor, row.note])).toEqual([["2024-02-01", -2000, "Before TDS"]]);
    expect(await syncDividends(true)).toBe(0);
    expect(await dividends()).toHaveLength(1);
  });

  test("a dividend the user deleted is not added again, while other synced dividends are still corrected", async () => {
    const { market } = ledger();
    const asha = await addMember();
    const abc = await holding("ABC.NS", [{ id: asha, units: 10 }]);
    await addTransactionRow({
      instrumentId: abc,
      memberId: asha,
      date: "2024-03-01",
      type: "dividend",
      units: 0,
      price: 3,
      amountMinor: -1500,
      note: "Before TDS",
      source: "yahoo-dividend",
      sourceRef: dividendRef(abc, asha, "2024-03-01"),
    });
    await setSetting("dividends_dismissed", JSON.stringify([dividendRef(abc, asha, "2024-02-01"), 7]));
    market.setChart("ABC.NS", {
      days: [],
      dividends: [
        { date: "2024-02-01", amount: 2 },
        { date: "2024-03-01", amount: 3 },
      ],
    });

    expect(await syncDividends(true)).toBe(0);
    expect((await dividends()).map((row) => [row.date, row.amount_minor, row.note])).toEqual([["2024-03-01", -3000, "Before TDS"]]);
  });

  test("a holding of two members is reconciled once per member with that member's units", async () => {
    const { market } = ledger();
    const asha = await addMember("Asha");
    const ravi = await addMember("Ravi");
    const abc = await holding("ABC.NS", [
      { id: asha, units: 10 },
      { id: ravi, units: 4 },
    ]);
    market.setChart("ABC.NS", { days: [], dividends: [{ date: "2024-02-01", amount: 2.5 }] });

    expect(await syncDividends(true)).toBe(2);
    expect(await dividends()).toEqual([
      { member_id: asha, date: "2024-02-01", amount_minor: -2500, price: 2.5, note: "Before TDS", source_ref: dividendRef(abc, asha, "2024-02-01") },
      { member_id: ravi, date: "2024-02-01", amount_minor: -1000, price: 2.5, note: "Before TDS", source_ref: dividendRef(abc, ravi, "2024-02-01") },
    ]);
  });

  test("a failed fetch skips its holding; only a sync whose every fetch failed is not stamped", async () => {
    const { market } = ledger();
    const asha = await addMember();
    await holding("GONE.NS", [{ id: asha, units: 10 }]);
    expect(await syncDividends(false)).toBe(0);
    expect(await dbQuery("SELECT value FROM settings WHERE key = 'dividends_synced_at'")).toEqual([]);

    await holding("ABC.NS", [{ id: asha, units: 10 }]);
    market.setChart("ABC.NS", { days: [], dividends: [{ date: "2024-02-01", amount: 1 }] });
    expect(await syncDividends(false)).toBe(1);
    expect(await dbQuery("SELECT count(*) AS n FROM settings WHERE key = 'dividends_synced_at'")).toEqual([{ n: 1 }]);
  });
});
