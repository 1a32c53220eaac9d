// The price refresh end to end: a real ledger behind the development host,
// whose market providers fetch from a fake market on loopback.
import { beforeEach, describe, expect, test, vi } from "vitest";
import { dbExecute, dbFirst, dbQuery, getSetting, setSetting, type Instrument } from "../data";
import { quoteCurrencyOf } from "../finance";
import { addDays, today } from "../format";
import type { FakeMarket } from "../testing/fakeMarket";
import { addInstrument, addMember, addPrice, addTransactionRow } from "../testing/ledgerRows";
import { useMarketLedger } from "../testing/marketLedger";

const ledger = useMarketLedger();

// The exchange lists and NAV histories stay in memory for the page's life:
// every test loads the module afresh, as a new page would.
let sync: typeof import("./index");
let market: FakeMarket;
beforeEach(async () => {
  vi.resetModules();
  sync = await import("./index");
  market = ledger().market;
});

const day = (daysAgo: number) => addDays(today(), -daysAgo);
const navDate = day(1);

const prices = () =>
  dbQuery<{ instrument_id: number; date: string; close: number; prev_close: number | null; source: string }>(
    "SELECT instrument_id, date, close, prev_close, source FROM prices ORDER BY instrument_id, date",
  );
const instrument = async (id: number) => (await dbFirst<Instrument>("SELECT * FROM instruments WHERE id = ?", [id]))!;
const refreshFailed = async () => JSON.parse((await getSetting("prices_refresh_failed")) ?? "null");

function chartOf(closes: number[], currency = "INR") {
  return { currency, days: closes.map((close, i) => ({ date: day(closes.length - i), close })) };
}

function indicatorCharts(fake: FakeMarket) {
  for (const symbol of ["^NSEI", "^BSESN", "^GSPC", "^IXIC", "USDINR=X"]) fake.setChart(symbol, chartOf([100, 101]));
}

describe("a whole refresh", () => {
  async function seed() {
    const asha = await addMember();
    const flexi = await addInstrument({ kind: "mf", name: "Alpha Flexi Cap Fund Direct Growth", isin: "INF000A01011" });
    const small = await addInstrument({ kind: "mf", name: "Beta Small Cap Fund - Direct Plan - Growth" });
    const abc = await addInstrument({ kind: "stock", name: "ABC Ltd", symbol: "ABC.NS" });
    await addTransactionRow({ instrumentId: abc, memberId: asha, date: day(60), units: 10, price: 90 });
    await addPrice(flexi, day(4), 54, "AMFI");
    await dbExecute("INSERT INTO assets(member_id, type, name, currency) VALUES (?, 'bank', 'Dubai account', 'AED')", [asha]);

    market.setAmfiSchemes([
      { code: "100", name: "Alpha Flexi Cap Fund - Direct Plan - Growth", isinGrowth: "INF000A01011", nav: 55.5, date: navDate },
      { code: "200", name: "Beta Small Cap Fund - Direct Plan - Growth", nav: 12.25, date: navDate, category: "Equity Scheme - Small Cap Fund" },
    ]);
    market.setChart("ABC.NS", { ...chartOf([99, 101]), dividends: [{ date: day(20), amount: 5 }] });
    market.setChart("GC=F", chartOf([2150, 2160], "USD"));
    market.setFx("USD", [{ date: day(1), rate: 83.25 }]);
    market.setFx("AED", [{ date: day(1), rate: 22.5 }]);
    indicatorCharts(market);
    return { asha, flexi, small, abc };
  }

  // What a second run must leave exactly as it was.
  const contents = async () => ({
    prices: await prices(),
    fx: await dbQuery("SELECT * FROM fx_rates ORDER BY currency, date"),
    instruments: await dbQuery("SELECT * FROM instruments ORDER BY id"),
    transactions: await dbQuery("SELECT * FROM transactions ORDER BY id"),
    settings: await dbQuery("SELECT key, value FROM settings WHERE key NOT IN ('prices_updated_at', 'market_indicators') ORDER BY key"),
  });

  test("brings in NAVs, quotes, gold, rates, dividends and indicators", async () => {
    const { flexi, small, abc } = await seed();

    const result = await sync.refreshPrices();

    expect(result).toEqual({ updated: 3, failed: [], errors: [], dividends: 1 });
    expect((await instrument(flexi)).amfi_code).toBe("100");
    expect((await instrument(small)).amfi_code).toBe("200");
    expect(await prices()).toEqual([
      { instrument_id: flexi, date: day(4), close: 54, prev_close: null, source: "AMFI" },
      { instrument_id: flexi, date: navDate, close: 55.5, prev_close: 54, source: "AMFI" },
      { instrument_id: small, date: navDate, close: 12.25, prev_close: null, source: "AMFI" },
      { instrument_id: abc, date: day(1), close: 101, prev_close: 99, source: "Yahoo" },
    ]);
    expect(await dbQuery("SELECT currency, date, rate_to_inr, source FROM fx_rates ORDER BY currency")).toEqual([
      { currency: "AED", date: day(1), rate_to_inr: expect.closeTo(22.5, 9), source: "ECB/Yahoo" },
      { currency: "USD", date: day(1), rate_to_inr: expect.closeTo(83.25, 9), source: "ECB/Yahoo" },
    ]);
    expect(market.requests("fx_rates")).toEqual(["/latest?from=INR&to=USD,AED"]);
    expect([await getSetting("gold_usd_oz"), await getSetting("gold_usd_oz_prev"), await getSetting("gold_date")]).toEqual([
      "2160",
      "2150",
      day(1),
    ]);
    expect(await dbQuery("SELECT type, amount_minor, note, source FROM transactions WHERE type = 'dividend'")).toEqual([
      { type: "dividend", amount_minor: -5000, note: "Before TDS", source: "yahoo-dividend" },
    ]);
    expect(await refreshFailed()).toEqual({ holdings: 0, sources: 0 });
    expect(Date.now() - Date.parse((await getSetting("prices_updated_at"))!)).toBeLessThan(60_000);
    const indicators = sync.parseMarketIndicators(await getSetting("market_indicators"));
    expect(indicators?.quotes["^NSEI"]).toEqual({ price: 101, prev: 100, date: day(1) });
  });

  test("run a second time, it writes nothing new", async () => {
    await seed();
    await sync.refreshPrices();
    const before = await contents();

    const again = await sync.refreshPrices();

    expect(again).toEqual({ updated: 3, failed: [], errors: [], dividends: 0 });
    expect(await contents()).toEqual(before);
    // The scheme list is not fetched again within six hours.
    expect(market.requests("amfi_primary")).toHaveLength(1);
  });

  test("a failing quote service leaves NAVs and rates updated and records the failure", async () => {
    const { asha, flexi, small } = await seed();
    const goldEtf = await addInstrument({ kind: "etf", name: "Gold ETF", symbol: "GOLDBEES.NS" });
    await addTransactionRow({ instrumentId: goldEtf, memberId: asha, date: day(60), units: 10, price: 60 });
    const lastStrip = JSON.stringify({ fetchedAt: "2024-03-15T09:30:00.000Z", quotes: { "^NSEI": { price: 22000, prev: 21900, date: "2024-03-15" } }, baseMonth: "2024-03", bases: {} });
    await setSetting("market_indicators", lastStrip);
    await setSetting("gold_usd_oz", "2000");
    market.setFailing("chart", true);

    const result = await sync.refreshPrices();

    expect(result).toEqual({ updated: 2, failed: ["ABC Ltd", "Gold ETF"], errors: [], dividends: 0 });
    expect((await prices()).map((row) => [row.instrument_id, row.source])).toEqual([
      [flexi, "AMFI"],
      [flexi, "AMFI"],
      [small, "AMFI"],
    ]);
    expect(await dbQuery("SELECT currency FROM fx_rates ORDER BY currency")).toEqual([{ currency: "AED" }, { currency: "USD" }]);
    expect(await refreshFailed()).toEqual({ holdings: 2, sources: 1 });
    expect(await getSetting("prices_updated_at")).not.toBeNull();
    expect(await getSetting("gold_usd_oz")).toBe("2000");
    // The strip keeps its last values; a sync whose every fetch failed is tried again at the next refresh.
    expect(await getSetting("market_indicators")).toBe(lastStrip);
    expect(await getSetting("dividends_synced_at")).toBeNull();
  });

  test("offline, every source fails and the last refresh time stands", async () => {
    await seed();
    await setSetting("prices_updated_at", "2024-03-15T09:30:00.000Z");
    for (const service of ["chart", "fx_rates", "amfi_primary", "amfi_secondary", "nse_archives"] as const) market.setFailing(service, true);

    const result = await sync.refreshPrices();

    expect(result.updated).toBe(0);
    expect(result.failed).toEqual(["ABC Ltd"]);
    expect(result.errors).toEqual([expect.stringMatching(/^AMFI: Couldn't reach AMFI: AMFI returned 503/)]);
    // The rates fall back to quotes, which fail too: an empty answer is no source either way.
    expect(await refreshFailed()).toEqual({ holdings: 1, sources: 2 });
    expect(await getSetting("prices_updated_at")).toBe("2024-03-15T09:30:00.000Z");
    // A failed sync of the scheme list is not throttled.
    expect(await getSetting("amfi_synced_at")).toBeNull();
  });
});

describe("entitlement codes", () => {
  test("two entitlement codes of one share do not stop the run: the first takes the plain code", async () => {
    const rights = await addInstrument({ kind: "stock", name: "XYZ rights", symbol: "XYZ-RR.NS" });
    const partly = await addInstrument({ kind: "stock", name: "XYZ partly paid", symbol: "XYZ-IV.NS" });
    await addPrice(rights, day(40), 30);
    await addPrice(partly, day(40), 31);
    await addPrice(partly, day(39), 32, "Manual");
    market.setChart("XYZ.NS", chartOf([110, 112]));

    const result = await sync.refreshPrices();

    expect(result).toEqual({ updated: 2, failed: [], errors: [], dividends: 0 });
    expect([(await instrument(rights)).symbol, (await instrument(partly)).symbol]).toEqual(["XYZ.NS", "XYZ-IV.NS"]);
    // The chart-service prices of both went, a price of the owner's stayed, and both got today's quote.
    expect((await prices()).map((row) => [row.instrument_id, row.date, row.close, row.source])).toEqual([
      [rights, day(1), 112, "Yahoo"],
      [partly, day(39), 32, "Manual"],
      [partly, day(1), 112, "Yahoo"],
    ]);
  });

  test("an entitlement code whose plain code is taken keeps its code and loses its prices", async () => {
    const plain = await addInstrument({ kind: "stock", name: "ABC", symbol: "ABC.NS" });
    const rights = await addInstrument({ kind: "stock", name: "ABC rights", symbol: "ABC-RR.NS" });
    await addPrice(rights, day(40), 30);
    await addPrice(plain, day(40), 100);

    await sync.runPriceRefresh();

    expect((await instrument(rights)).symbol).toBe("ABC-RR.NS");
    expect((await prices()).map((row) => [row.instrument_id, row.date])).toEqual([[plain, day(40)]]);
  });
});

describe("funds", () => {
  test("funds that would share one scheme code: the first is linked, the rest reported, and NAVs still copied", async () => {
    const growth = await addInstrument({ kind: "mf", name: "Gamma Fund Payout", isin: "INF000G01011" });
    const reinvest = await addInstrument({ kind: "mf", name: "Gamma Fund Reinvest", isin: "INF000G01029" });
    const holder = await addInstrument({ kind: "mf", name: "Delta Fund (old entry)", amfi_code: "300" });
    const late = await addInstrument({ kind: "mf", name: "Delta Fund (new entry)", isin: "INF000D01017" });
    market.setAmfiSchemes([
      { code: "100", name: "Gamma Fund - IDCW", isinGrowth: "INF000G01011", isinReinv: "INF000G01029", nav: 20, date: navDate },
      { code: "300", name: "Delta Fund - Growth", isinGrowth: "INF000D01017", nav: 30, date: navDate },
    ]);

    const result = await sync.refreshPrices();

    expect(result.errors).toEqual([]);
    expect(result.failed).toEqual(["Gamma Fund Reinvest", "Delta Fund (new entry)"]);
    expect(await dbQuery("SELECT id, amfi_code FROM instruments ORDER BY id")).toEqual([
      { id: growth, amfi_code: "100" },
      { id: reinvest, amfi_code: null },
      { id: holder, amfi_code: "300" },
      { id: late, amfi_code: null },
    ]);
    expect((await prices()).map((row) => [row.instrument_id, row.close])).toEqual([
      [growth, 20],
      [holder, 30],
    ]);
    // The quotes failed too: there was nothing to quote but gold, and the fake market has no gold.
    expect(await refreshFailed()).toEqual({ holdings: 2, sources: 1 });
  });

  test("a NAV without a recent previous close in the ledger takes one from the NAV history", async () => {
    const near = await addInstrument({ kind: "mf", name: "Near", amfi_code: "1" });
    const gap = await addInstrument({ kind: "mf", name: "Gap", amfi_code: "2" });
    const stale = await addInstrument({ kind: "mf", name: "Stale", amfi_code: "3" });
    await addPrice(near, addDays(navDate, -3), 20, "AMFI");
    await addPrice(gap, addDays(navDate, -6), 9, "AMFI");
    market.setAmfiSchemes([
      { code: "1", name: "Near", nav: 21, date: navDate },
      { code: "2", name: "Gap", nav: 11, date: navDate },
      { code: "3", name: "Stale", nav: 31, date: navDate },
    ]);
    market.setNavHistory("2", [
      { date: addDays(navDate, -6), nav: 9 },
      { date: addDays(navDate, -2), nav: 10.5 },
      { date: addDays(navDate, -1), nav: 0 },
      { date: navDate, nav: 11 },
    ]);
    market.setNavHistory("3", [{ date: addDays(navDate, -8), nav: 30 }]);

    const result = await sync.refreshPrices();

    expect(result.updated).toBe(3);
    expect((await prices()).map((row) => [row.instrument_id, row.date, row.close, row.prev_close])).toEqual([
      [near, addDays(navDate, -3), 20, null],
      [near, navDate, 21, 20],
      [gap, addDays(navDate, -6), 9, null],
      [gap, addDays(navDate, -2), 10.5, null],
      [gap, navDate, 11, 10.5],
      [stale, navDate, 31, null],
    ]);
    // A fund with a previous close in the ledger needs no history.
    expect(market.requests("mf_history").sort()).toEqual(["/mf/2", "/mf/3"]);
  });
});

describe("quotes", () => {
  test("a holding quoted in pence is stored in pounds, its older pence rows rescaled once", async () => {
    const asha = await addMember();
    const vod = await addInstrument({ kind: "stock", name: "Vodafone", symbol: "VOD.L", currency: "GBP" });
    const derived = await addTransactionRow({ instrumentId: vod, memberId: asha, date: day(90), units: 10, price: 240 });
    const typed = await addTransactionRow({ instrumentId: vod, memberId: asha, date: day(80), units: 10, price: 245, amountMinor: 2_600 });
    const inPounds = await addTransactionRow({ instrumentId: vod, memberId: asha, date: day(70), units: 10, price: 2.4 });
    await addPrice(vod, day(30), 248, "Yahoo", 247);
    await dbExecute("INSERT INTO history(key, date, value) VALUES (?, ?, ?), (?, ?, ?)", [`i:${vod}`, day(60), 246, `i:${vod}`, day(59), 2.46]);
    market.setChart("VOD.L", chartOf([249.5, 250.5], "GBp"));

    const rows = () => dbQuery<{ id: number; price: number; amount_minor: number }>("SELECT id, price, amount_minor FROM transactions ORDER BY id");
    const expectRescaled = async () => {
      expect(await rows()).toEqual([
        { id: derived, price: expect.closeTo(2.4, 9), amount_minor: 2_400 },
        { id: typed, price: expect.closeTo(2.45, 9), amount_minor: 2_600 },
        { id: inPounds, price: 2.4, amount_minor: 2_400 },
      ]);
      expect((await prices()).map((row) => [row.date, row.close, row.prev_close])).toEqual([
        [day(30), expect.closeTo(2.48, 9), expect.closeTo(2.47, 9)],
        [day(1), expect.closeTo(2.505, 9), expect.closeTo(2.495, 9)],
      ]);
      expect(await dbQuery("SELECT value FROM history ORDER BY date")).toEqual([{ value: expect.closeTo(2.46, 9) }, { value: 2.46 }]);
    };

    const first = await sync.refreshPrices();
    expect(first.errors).toEqual([]);
    await expectRescaled();
    expect(await getSetting(`quote_scale_${vod}`)).toBe("0.01");

    await sync.refreshPrices();
    await expectRescaled();
  });

  test("a holding whose quote is back in whole units forgets its scale", async () => {
    const vod = await addInstrument({ kind: "stock", name: "Vodafone", symbol: "VOD.L", currency: "GBP" });
    await setSetting(`quote_scale_${vod}`, "0.01");
    market.setChart("VOD.L", chartOf([2.49, 2.5], "GBP"));

    await sync.refreshPrices();

    expect(await getSetting(`quote_scale_${vod}`)).toBeNull();
    expect((await prices()).map((row) => row.close)).toEqual([2.5]);
  });

  test("a quote in another currency: taken silently without transactions, warned once with them", async () => {
    const asha = await addMember();
    const apple = await addInstrument({ kind: "stock", name: "Apple", symbol: "AAPL" });
    const msft = await addInstrument({ kind: "stock", name: "Microsoft", symbol: "MSFT" });
    await addTransactionRow({ instrumentId: apple, memberId: asha, date: day(100), units: 1, price: 15_000 });
    market.setChart("AAPL", chartOf([180, 181], "USD"));
    market.setChart("MSFT", chartOf([400, 401], "USD"));
    const warning = "Apple trades in USD, but its transactions were entered in INR. Check them.";

    expect((await sync.refreshPrices()).errors).toEqual([warning]);
    expect((await instrument(apple)).currency).toBe("INR");
    expect((await instrument(msft)).currency).toBe("USD");
    expect(await getSetting(`currency_warned_${apple}`)).toBe("USD");

    expect((await sync.refreshPrices()).errors).toEqual([]);
  });

  test("the currency of one code, mapped from minor units; null without one", async () => {
    market.setChart("VOD.L", chartOf([250], "GBp"));
    expect(await quoteCurrencyOf("VOD.L")).toBe("GBP");
    expect(await quoteCurrencyOf("NOPE.L")).toBeNull();
  });

  test("gold without a price leaves the gold settings, and rates are asked for dollars alone", async () => {
    await setSetting("gold_usd_oz", "2000");
    await setSetting("gold_date", "2024-03-14");
    market.setChart("GC=F", { currency: "USD", days: [] });
    market.setFx("USD", [{ date: day(1), rate: 83 }]);

    const result = await sync.refreshPrices();

    expect(result).toEqual({ updated: 0, failed: [], errors: [], dividends: 0 });
    expect([await getSetting("gold_usd_oz"), await getSetting("gold_date")]).toEqual(["2000", "2024-03-14"]);
    expect(market.requests("fx_rates")).toEqual(["/latest?from=INR&to=USD"]);
    expect(await dbQuery("SELECT currency FROM fx_rates")).toEqual([{ currency: "USD" }]);
  });
});

describe("trading-code changes", () => {
  test("an unpriced share moves to its new code, stays back after an undo, and the lists are fetched once", async () => {
    const asha = await addMember();
    const oldco = await addInstrument({ kind: "stock", name: "Old Co", symbol: "OLDCO.NS", isin: "INE000001010" });
    await addTransactionRow({ instrumentId: oldco, memberId: asha, date: day(100), units: 5, price: 100 });
    market.setNseEquities([
      { symbol: "NEWCO", name: "New  Co Limited", isin: "INE000001010" },
      { symbol: "NEXT", name: "Next Limited", isin: "INE000002018" },
    ]);
    market.setNseSymbolChanges([{ name: "Next Limited", old: "PREV", new: "NEXT", date: day(10) }]);
    market.setChart("NEWCO.NS", chartOf([140, 142]));
    market.setChart("NEXT.NS", chartOf([50, 51]));
    // A source that answers, so that the code search runs.
    market.setChart("GC=F", chartOf([2000, 2001], "USD"));

    const first = await sync.refreshPrices();

    expect(first).toMatchObject({ updated: 1, failed: [], errors: [] });
    expect(first.switched).toEqual([{ id: oldco, name: "New Co Ltd", from: "OLDCO.NS", to: "NEWCO.NS" }]);
    const switched = await instrument(oldco);
    expect([switched.symbol, switched.name, switched.exchange]).toEqual(["NEWCO.NS", "New Co Ltd", "NSE"]);
    expect(sync.lastSymbolChange(switched)).toEqual({
      symbol: "OLDCO.NS",
      name: "Old Co",
      until: today(),
      via: "isin",
      switched_at: expect.stringMatching(/Z$/),
    });
    expect((await prices()).map((row) => [row.instrument_id, row.close])).toEqual([[oldco, 142]]);

    await sync.undoSymbolSwitch(switched);
    const undone = await instrument(oldco);
    expect([undone.symbol, undone.name, undone.exchange]).toEqual(["OLDCO.NS", "Old Co", "NSE"]);
    expect(sync.instrumentData(undone)).toMatchObject({ symbol_history: [], keep_symbol: true });

    // Days later, with another holding gone unpriced: the kept code stays, and the lists in memory serve.
    const prev = await addInstrument({ kind: "stock", name: "Prev Ltd", symbol: "PREV.NS" });
    await setSetting("nse_lists_checked_at", new Date(Date.now() - 3 * 86_400_000).toISOString());
    const second = await sync.refreshPrices();

    expect(second.switched).toEqual([{ id: prev, name: "Next Ltd", from: "PREV.NS", to: "NEXT.NS" }]);
    expect(second.failed).toEqual(["Old Co"]);
    expect((await instrument(oldco)).symbol).toBe("OLDCO.NS");
    expect(market.requests("nse_archives")).toHaveLength(2);

    await sync.setSymbolManually(await instrument(oldco), " newco.ns ");
    const manual = await instrument(oldco);
    expect([manual.symbol, manual.name]).toEqual(["NEWCO.NS", "Old Co"]);
    expect(sync.instrumentData(manual)).toMatchObject({ keep_symbol: false, symbol_history: [{ symbol: "OLDCO.NS", via: "manual", until: today() }] });
  });

  test("two unpriced holdings that would take one code: the first takes it", async () => {
    const first = await addInstrument({ kind: "stock", name: "First", symbol: "AAA.NS" });
    const second = await addInstrument({ kind: "etf", name: "Second", symbol: "AAA.BO" });
    market.setNseEquities([{ symbol: "BBB", name: "Bee Limited", isin: "INE000003016" }]);
    market.setNseSymbolChanges([{ name: "Bee Limited", old: "AAA", new: "BBB", date: day(5) }]);
    market.setChart("BBB.NS", chartOf([10, 11]));
    // A source that answers, so that the code search runs.
    market.setChart("GC=F", chartOf([2000, 2001], "USD"));

    const result = await sync.refreshPrices();

    expect(result.switched).toEqual([{ id: first, name: "Bee Ltd", from: "AAA.NS", to: "BBB.NS" }]);
    expect(result.failed).toEqual(["Second"]);
    expect((await instrument(second)).symbol).toBe("AAA.BO");
  });

  test("without any working source the code search does not run", async () => {
    await addInstrument({ kind: "stock", name: "Gone", symbol: "GONE.NS" });
    market.setNseSymbolChanges([{ name: "", old: "GONE", new: "HERE" }]);

    const result = await sync.refreshPrices();

    expect(result.switched).toBeUndefined();
    expect(market.requests("nse_archives")).toEqual([]);
  });
});

describe("single flight", () => {
  test("a call during a run shares it, and a forced call then does not force the scheme list", async () => {
    await addInstrument({ kind: "mf", name: "Alpha", amfi_code: "100" });
    await setSetting("amfi_synced_at", new Date().toISOString());

    const background = sync.refreshPrices();
    const forced = sync.refreshPrices({ forceAmfi: true });

    expect(forced).toBe(background);
    await background;
    expect(market.requests("amfi_primary")).toEqual([]);
    await sync.refreshPrices({ forceAmfi: true });
    expect(market.requests("amfi_primary")).toHaveLength(1);
  });
});
