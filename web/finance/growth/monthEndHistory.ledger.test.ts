// The month-end history update end to end: a real ledger behind the
// development host, whose market providers fetch from a fake market on
// loopback.
import { describe, expect, test } from "vitest";
import { dbExecute, dbQuery, getSetting, setSetting } from "../../data";
import { addDays, addMonths, today } from "../../format";
import { addInstrument, addMember, addTransactionRow } from "../../testing/ledgerRows";
import { useMarketLedger } from "../../testing/marketLedger";
import { updateHistoryIfDue } from "./historyDue";
import { monthEnd } from "./monthEnd";
import { updateMonthEndHistory } from "./monthEndHistory";

const ledger = useMarketLedger();

const now = today();
const monthsAgo = (n: number) => addMonths(now, -n);
const yesterday = addDays(now, -1);
const history = async (key: string) =>
  dbQuery<{ date: string; value: number }>("SELECT date, value FROM history WHERE key = ? ORDER BY date", [key]);

/** A fund bought two months ago, a London share quoted in pence, and an instrument with neither code nor symbol. */
async function seed() {
  const { market } = ledger();
  const asha = await addMember();
  const fund = await addInstrument({ kind: "mf", name: "Alpha Fund", amfi_code: "100" });
  const london = await addInstrument({ kind: "stock", name: "Vodafone", symbol: "VOD.L", currency: "GBP" });
  const bare = await addInstrument({ kind: "stock", name: "Unlisted Co" });
  for (const id of [fund, london, bare]) await addTransactionRow({ instrumentId: id, memberId: asha, date: monthsAgo(2), units: 1, price: 10 });
  await dbExecute("INSERT INTO assets(type, name, currency) VALUES ('savings', 'Dubai account', 'AED')");

  // Two months back is never the month of yesterday.
  const earlier = monthsAgo(2).slice(0, 7);
  market.setNavHistory("100", [
    { date: `${Number(now.slice(0, 4)) - 2}-06-10`, nav: 5 },
    { date: `${earlier}-05`, nav: 11 },
    { date: `${earlier}-20`, nav: 12 },
    { date: yesterday, nav: 13 },
  ]);
  const days = [`${earlier}-20`, yesterday].map((date, i) => ({ date, close: 7000 + i * 100 }));
  market.setChart("VOD.L", { currency: "GBp", days });
  market.setChart("GC=F", { currency: "USD", days: [{ date: "2015-03-02", close: 1200 }, { date: yesterday, close: 2400 }] });
  for (const currency of ["USD", "AED", "GBP"]) market.setFx(currency, [{ date: "2016-01-04", rate: 60 }, { date: yesterday, rate: 80 }]);
  return { fund, london };
}

describe("the update", () => {
  test("every series, one point a month, the running month at its own date", async () => {
    const { fund, london } = await seed();
    const result = await updateMonthEndHistory();
    expect(result).toEqual({ updated: 6, failed: [], skipped: ["Unlisted Co"] });

    // The fund's old NAV lies before the year of the first purchase and is left out.
    // Yesterday's point keeps its date: in this month, or as the last month's end.
    expect(await history(`i:${fund}`)).toEqual([
      { date: monthEnd(monthsAgo(2)), value: 12 },
      { date: yesterday, value: 13 },
    ]);
    expect((await history(`i:${london}`)).map((point) => point.value)).toEqual([70, 71]);
    // Rates and gold keep their whole past.
    expect((await history("gold:usd_oz"))[0]).toEqual({ date: "2015-03-31", value: 1200 });
    expect((await history("fx:AED"))[0]).toEqual({ date: "2016-01-31", value: 60 });
    expect((await history("fx:GBP")).length).toBeGreaterThan(0);
    expect(ledger().market.requests("fx_rates").some((path) => path.startsWith(`/${Number(now.slice(0, 4)) - 10}-01-01..`))).toBe(true);
    expect(await getSetting("history_incomplete")).toBe("");
    expect(Date.now() - Date.parse((await getSetting("history_updated_at"))!)).toBeLessThan(60_000);
  });

  test("failing series are named and recorded for the month; the others are still written", async () => {
    const { fund } = await seed();
    ledger().market.setFailing("chart", true);
    ledger().market.setFailing("fx_rates", true);
    const result = await updateMonthEndHistory();
    expect(result.updated).toBe(1);
    expect(result.failed.map((text) => text.split(":")[0])).toEqual(["Vodafone", "AED rates", "GBP rates", "USD rates", "Gold"]);
    expect(result.failed.every((text) => /^[^:]+: \S/.test(text))).toBe(true);
    expect((await history(`i:${fund}`)).length).toBe(2);
    expect(JSON.parse((await getSetting("history_incomplete"))!)).toEqual({ month: now.slice(0, 7), names: result.failed });
  });
});

describe("when it is due", () => {
  const fxRequests = () => ledger().market.requests("fx_rates").length;

  test("never run: it runs, and callers meanwhile share the one run", async () => {
    await seed();
    const [first, second] = await Promise.all([updateHistoryIfDue(now), updateHistoryIfDue(now)]);
    expect(first).not.toBeNull();
    expect(second).toBe(first);
    expect(fxRequests()).toBe(3);
  });

  test.each([
    { name: "this month, nothing failed", stamp: () => new Date().toISOString(), failed: false, due: false },
    { name: "this month, failed, within the hour", stamp: () => new Date(Date.now() - 60_000).toISOString(), failed: true, due: false },
    { name: "this month, failed, over an hour ago", stamp: () => new Date(Date.now() - 61 * 60_000).toISOString(), failed: true, due: true },
    { name: "an earlier month", stamp: () => `${monthsAgo(1).slice(0, 7)}-03T10:00:00.000Z`, failed: false, due: true },
  ])("last run $name: due $due", async ({ stamp, failed, due }) => {
    await seed();
    await setSetting("history_updated_at", stamp());
    await setSetting("history_incomplete", failed ? JSON.stringify({ month: now.slice(0, 7), names: ["Gold: down"] }) : "");
    const result = await updateHistoryIfDue(now);
    expect(result === null).toBe(!due);
    expect(fxRequests()).toBe(due ? 3 : 0);
  });
});
