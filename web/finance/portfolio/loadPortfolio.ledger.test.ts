// The central read against a real ledger: the development host with a new
// vault, reached over loopback as the page reaches the shell.
import { beforeEach, describe, expect, test, vi } from "vitest";
import { dbBatch, dbExecute, dbQuery, setSetting } from "../../data";
import { addDays, today } from "../../format";
import { useDevhost } from "../../data/testing/devhost";
import { addInstrument, addMember, addPrice, addTransactionRow } from "../../testing/ledgerRows";
import { loadPortfolio } from "./loadPortfolio";
import { loadPortfolioData } from "./loadPortfolioData";

useDevhost();

const tables = ["property_entries", "property_values", "members", "instruments", "assets", "mf_schemes", "prices", "fx_rates", "history", "settings", "snapshots", "imports", "documents", "notes", "folios"];
beforeEach(async () => {
  await dbBatch(tables.map((table) => ({ sql: `DELETE FROM ${table}` })));
});

const day = (daysAgo: number) => addDays(today(), -daysAgo);
const snapshots = () =>
  dbQuery<{ date: string; member_id: number; assets: number; liabilities: number; invested: number }>(
    "SELECT * FROM snapshots ORDER BY member_id",
  );
const addAsset = (memberId: number | null, type: string, data: Record<string, unknown>) =>
  dbExecute("INSERT INTO assets(member_id, type, name, data) VALUES (?,?,?,?)", [memberId, type, `${type} asset`, JSON.stringify(data)]);

describe("the raw read", () => {
  test("every table as the valuation needs it", async () => {
    const ravi = await addMember("Ravi");
    const asha = await addMember("Asha");
    await dbExecute("UPDATE members SET sort = ? WHERE id = ?", [-1, asha]);
    await dbExecute("INSERT INTO mf_schemes(code, name, category) VALUES ('100', 'Alpha Fund', 'Equity Scheme - Large Cap Fund')");
    const fund = await addInstrument({ kind: "mf", name: "Alpha Fund", amfi_code: "100" });
    const share = await addInstrument({ kind: "stock", name: "ABC Ltd", symbol: "ABC.NS" });
    await addTransactionRow({ instrumentId: share, memberId: asha, date: day(30), units: 1, price: 10 });
    await addTransactionRow({ instrumentId: fund, memberId: ravi, date: day(40), units: 2, price: 20 });
    await addTransactionRow({ instrumentId: fund, memberId: asha, date: day(30), units: 3, price: 30 });
    for (const [age, close] of [[3, 103], [2, 102], [1, 101]]) await addPrice(fund, day(age), close, "AMFI");
    await addPrice(share, day(6), 9, "Yahoo");
    await dbBatch([
      { sql: "INSERT INTO fx_rates(currency, date, rate_to_inr) VALUES ('USD', ?, 82), ('USD', ?, 83), ('EUR', ?, 90)", params: [day(9), day(2), day(5)] },
      { sql: "INSERT INTO history(key, date, value) VALUES ('fx:USD', '2024-02-29', 83), ('fx:USD', '2024-01-31', 82), ('i:1', '2024-01-31', 5)" },
      { sql: "INSERT INTO imports(format, imported_at) VALUES ('CAMS', '2025-01-05 10:00:00'), ('NPS', '2025-03-01 10:00:00')" },
      { sql: "INSERT INTO snapshots(date, member_id, assets, liabilities, invested) VALUES (?, 0, 1, 0, 1), (?, 0, 2, 0, 2)", params: [day(7 * 365), day(10)] },
      { sql: "INSERT INTO documents(category, title, file_name, blob_id, created_at) VALUES ('id', 'Old', 'a', 'b1', '2020-01-01 00:00:00'), ('id', 'New', 'b', 'b2', '2024-01-01 00:00:00')" },
    ]);
    await setSetting("gold_usd_oz", "2300");
    await setSetting("cleared", null);

    const raw = await loadPortfolioData();
    expect(raw.members.map((member) => member.name)).toEqual(["Asha", "Ravi"]);
    expect(raw.instruments.map((instrument) => [instrument.name, instrument.mf_category])).toEqual([
      ["Alpha Fund", "Equity Scheme - Large Cap Fund"],
      ["ABC Ltd", null],
    ]);
    expect(raw.txns.map((txn) => txn.date)).toEqual([day(40), day(30), day(30)]);
    // Each instrument's two latest prices, however many it has.
    expect(raw.prices.map((row) => [row.instrument_id, row.date, row.close]).sort()).toEqual([
      [fund, day(2), 102],
      [fund, day(1), 101],
      [share, day(6), 9],
    ]);
    expect(raw.fx.map((row) => [row.currency, row.rate_to_inr]).sort()).toEqual([["EUR", 90], ["USD", 83]]);
    expect(raw.fxHistory).toEqual(new Map([["fx:USD", [{ date: "2024-01-31", value: 82 }, { date: "2024-02-29", value: 83 }]]]));
    expect(raw.documents.map((doc) => doc.title)).toEqual(["New", "Old"]);
    expect(raw.lastImport).toBe("2025-01-05 10:00:00");
    expect(raw.snapshots.map((snapshot) => snapshot.date)).toEqual([day(10)]);
    expect(raw.settings).toEqual({ gold_usd_oz: "2300" });
  });

  test("transactions in date then id order, whatever their ids", async () => {
    const ravi = await addMember("Ravi");
    const fund = await addInstrument({ kind: "mf", name: "Alpha Fund" });
    // Ids of every remainder and sign, several on one day, recorded out of date order.
    const rows: [number, string][] = [[7, day(5)], [-6, day(5)], [12, day(9)], [1, day(5)], [-1, day(1)], [2, day(9)], [1001, day(5)], [8, day(1)], [3, day(20)]];
    await dbBatch(
      rows.map(([id, date]) => ({
        sql: "INSERT INTO transactions(id, instrument_id, member_id, date, type, units, price, amount_minor) VALUES (?, ?, ?, ?, 'buy', 1, 10, 1000)",
        params: [id, fund, ravi, date],
      })),
    );
    const inOrder = await dbQuery<{ id: number }>("SELECT id FROM transactions ORDER BY date, id");
    expect(inOrder).toHaveLength(rows.length);
    expect((await loadPortfolioData()).txns.map((txn) => txn.id)).toEqual(inOrder.map((row) => row.id));
  });
});

describe("a load", () => {
  test("the family's load writes today's snapshots for the family and each member; a member's load writes none", async () => {
    const asha = await addMember("Asha");
    const ravi = await addMember("Ravi");
    const fund = await addInstrument({ kind: "mf", name: "Alpha Fund" });
    await addTransactionRow({ instrumentId: fund, memberId: asha, date: day(30), units: 10, price: 100 });
    await addPrice(fund, day(1), 120, "AMFI");
    await addAsset(ravi, "loan", { outstanding: 400, principal: 1000 });

    await loadPortfolio(asha);
    expect(await snapshots()).toEqual([]);

    const { p, raw } = await loadPortfolio(null);
    expect(raw.members).toHaveLength(2);
    expect(p.totals).toMatchObject({ assets: 1200, liabilities: 400, netWorth: 800 });
    // The load does not wait for the snapshots' write.
    await vi.waitFor(async () => expect(await snapshots()).toHaveLength(3));
    expect(await snapshots()).toEqual([
      { date: today(), member_id: 0, assets: 1200, liabilities: 400, invested: 1000 },
      { date: today(), member_id: asha, assets: 1200, liabilities: 0, invested: 1000 },
      { date: today(), member_id: ravi, assets: 0, liabilities: 400, invested: 0 },
    ]);
  });

  test("an empty ledger writes no snapshot; one with only a loan does", async () => {
    await loadPortfolio(null);
    expect(await snapshots()).toEqual([]);
    await addAsset(null, "loan", { outstanding: 400, principal: 1000 });
    await loadPortfolio(null);
    await vi.waitFor(async () => expect(await snapshots()).toHaveLength(1));
    expect(await snapshots()).toEqual([{ date: today(), member_id: 0, assets: 0, liabilities: 400, invested: 0 }]);
  });

  test("SIP instalments that fell due are written before the ledger is read", async () => {
    const asha = await addMember("Asha");
    const fund = await addInstrument({ kind: "mf", name: "Alpha Fund" });
    await addPrice(fund, day(1), 50, "AMFI");
    await dbExecute("INSERT INTO sips(instrument_id, member_id, amount, frequency, day, start) VALUES (?,?,?,?,?,?)", [
      fund,
      asha,
      5000,
      "weekly",
      1,
      day(1),
    ]);
    const { p } = await loadPortfolio(asha);
    expect(p.positions.map((position) => [position.key, position.units, position.value])).toEqual([[`${fund}:${asha}`, 100, 5000]]);
  });
});
