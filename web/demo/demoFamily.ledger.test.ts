// The demo family on a real ledger: what the seed writes is what the finance
// engine and the price jobs accept, on the day its data ends.
import { afterAll, beforeAll, describe, expect, test, vi } from "vitest";
import { dbQuery, getSetting } from "../data";
import { assetClasses, loadPortfolio, type Portfolio } from "../finance";
import { refreshPrices } from "../market";
import { DEMO_TODAY, seedDemoFamily, type DemoFamily } from "./demoFamily";
import { fakeMarketForDemo } from "./demoMarket";
import { startDevhost, type Devhost } from "../data/testing/devhost";
import { startFakeMarket, type FakeMarket } from "../testing/fakeMarket";

let market: FakeMarket;
let host: Devhost;
let family: DemoFamily;

beforeAll(async () => {
  // The page's clock on the family's last day; timers stay real.
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date(`${DEMO_TODAY}T12:00:00+05:30`));
  market = await startFakeMarket();
  fakeMarketForDemo(market);
  host = await startDevhost({ endpoints: market.endpoints });
  family = await seedDemoFamily();
});

afterAll(async () => {
  await host?.stop();
  await market?.stop();
  vi.useRealTimers();
});

const count = async (sql: string, params: (string | number)[] = []) => (await dbQuery<{ n: number }>(sql, params))[0].n;

describe("the seed", () => {
  test("writes the members, holdings, records and papers it names", async () => {
    const members = await dbQuery<{ id: number; name: string; pan: string | null; dob: string }>("SELECT * FROM members ORDER BY sort");
    expect(members.map((member) => member.name)).toEqual(["Asha Rao", "Vikram Rao", "Meera Rao", "Kamala Rao"]);
    expect(members.map((member) => member.id)).toEqual(Object.values(family.members).map((member) => member.id));
    expect(members.filter((member) => member.pan === null).map((member) => member.name)).toEqual(["Meera Rao"]);

    expect(await count("SELECT count(*) AS n FROM transactions")).toBe(family.transactionCount);
    // Years of monthly instalments, in paise.
    const sip = await dbQuery<{ n: number; first: string; last: string; paise: number }>(
      "SELECT count(*) AS n, min(date) AS first, max(date) AS last, min(amount_minor) AS paise FROM transactions WHERE instrument_id = ? AND type = 'sip'",
      [family.instruments.flexi.id],
    );
    expect(sip[0]).toEqual({ n: 96, first: "2019-01-05", last: "2026-12-05", paise: 1_000_000 });
    expect(await count("SELECT count(*) AS n FROM transactions WHERE type = 'dividend' AND amount_minor < 0 AND source = 'yahoo-dividend'")).toBe(15);
    expect(await count("SELECT count(*) AS n FROM prices WHERE date = ?", [DEMO_TODAY])).toBe(Object.keys(family.instruments).length);
    expect(await count("SELECT count(*) AS n FROM sips WHERE generated_through IS NOT NULL")).toBe(2);

    const types = await dbQuery<{ type: string; n: number }>("SELECT type, count(*) AS n FROM assets GROUP BY type ORDER BY type");
    expect(Object.fromEntries(types.map((row) => [row.type, row.n]))).toEqual({
      epf: 1, fd: 2, gold: 1, health: 2, loan: 3, nps: 1, ppf: 1, real_estate: 2, savings: 2, sgb: 1, ssy: 1, term: 2,
    });
    const fd = JSON.parse((await dbQuery<{ data: string }>("SELECT data FROM assets WHERE id = ?", [family.assets.ashaFd.id]))[0].data);
    expect(fd.history).toHaveLength(1);
    expect(fd.principal).toBe(fd.history[0].maturity_value);

    // The property records drove the assets' own summaries.
    const flat = JSON.parse((await dbQuery<{ data: string }>("SELECT data FROM assets WHERE id = ?", [family.assets.kothrudFlat.id]))[0].data);
    expect(flat).toMatchObject({ ledger: 1, purchase_date: "2012-03-15", current_value: 9_200_000, valued_on: "2026-06-30" });
    const rent = await dbQuery<{ data: string }>("SELECT data FROM income WHERE id = ?", [family.income.kothrudRent.id]);
    expect(JSON.parse(rent[0].data)).toMatchObject({ property_id: family.assets.kothrudFlat.id, tenant: expect.any(String) });

    const documents = await dbQuery<{ blob_id: string; size: number; mime: string }>("SELECT * FROM documents");
    expect(documents).toHaveLength(family.documents.length);
    for (const document of documents) expect(document).toMatchObject({ size: expect.any(Number), blob_id: expect.any(String) });
    expect(documents.every((document) => document.size > 100)).toBe(true);

    // A year of month ends for the family and each member.
    expect(await count("SELECT count(DISTINCT date) AS n FROM snapshots WHERE member_id = 0")).toBe(12);
    expect(await count("SELECT count(*) AS n FROM snapshots")).toBe(12 * 5);

    expect(await getSetting("family_name")).toBe("Rao Family");
    expect(await getSetting("autolock_minutes")).toBe("10");
  });
});

describe("the finance engine", () => {
  let p: Portfolio;
  beforeAll(async () => {
    p = (await loadPortfolio(null)).p;
  });

  test("values the family: every allocation bucket, a positive net worth, the loan owed", () => {
    expect(p.asOf).toBe(DEMO_TODAY);
    expect(p.totals.netWorth).toBeGreaterThan(3_00_00_000);
    expect(p.totals.liabilities).toBeGreaterThan(0);
    expect(p.totals.assets).toBeGreaterThan(p.totals.netWorth);
    const buckets = new Set(p.allocation.filter((slice) => slice.value > 0).map((slice) => slice.key));
    const expected = assetClasses.map((assetClass) => assetClass.key).filter((key) => key !== "insurance" && key !== "other");
    expect([...buckets].sort()).toEqual(expected.sort());

    const loan = p.manual.find((holding) => holding.asset.id === family.assets.homeLoan.id)!;
    expect(loan.liability).toBe(true);
    // Less than was lent (years of EMIs and a prepayment), far from paid off.
    expect(loan.value).toBeGreaterThan(30_00_000);
    expect(loan.value).toBeLessThan(65_00_000);
    expect(p.change).toMatchObject({ since: "2026-10-31", delta: expect.any(Number) });
    expect(p.totals.lifeCover).toBe(3_50_00_000);
    expect(p.totals.healthCover).toBe(15_00_000);
  });

  test("prices every holding from the seeded prices, none stale, and each member holds something", () => {
    const open = p.positions.filter((position) => !position.closed);
    expect(open).toHaveLength(8);
    for (const position of open) {
      expect(position).toMatchObject({ priceDate: DEMO_TODAY, stale: false, noPrice: false });
      expect(position.value).toBeGreaterThan(position.invested * 0.8);
    }
    expect(p.byMember.map((entry) => entry.member.name).sort()).toEqual(["Asha Rao", "Kamala Rao", "Meera Rao", "Vikram Rao"]);
    for (const entry of p.byMember) expect(entry.net).toBeGreaterThan(0);
  });
});

describe("a price refresh against the demo's fake market", () => {
  test("prices every holding and fails no source", async () => {
    const result = await refreshPrices({ forceAmfi: true });
    expect(result.failed).toEqual([]);
    expect(result.errors).toEqual([]);
    expect(JSON.parse((await getSetting("prices_refresh_failed"))!)).toEqual({ holdings: 0, sources: 0 });
    // The fake's closes are the seed's: nothing moved, no dividend was added twice.
    expect(await count("SELECT count(*) AS n FROM prices WHERE date = ? AND source IN ('AMFI', 'Yahoo')", [DEMO_TODAY])).toBe(8);
    expect(await count("SELECT count(*) AS n FROM transactions")).toBe(family.transactionCount);
  });
});
