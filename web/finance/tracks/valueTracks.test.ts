import { describe, expect, test } from "vitest";
import { addMonths } from "../../format";
import { defaultSchemeRates, interpolateSeries, seriesValueAt, yearlyCreditModel } from "../maths";
import { asset, instrument, member, portfolioData, price, txn } from "../portfolio/testing/portfolioData";
import { buildTracks } from "./buildTracks";
import { goldPriceModel } from "./goldPriceModel";
import { assetTrack, type AssetTrackInput } from "./manualAssetTrack";
import { positionTrack, type PositionTrackInput } from "./positionTrack";
import type { TrackContext } from "./trackTypes";

const asOf = "2025-06-15";
const points = [
  { date: "2025-01-31", value: 10 },
  { date: "2025-02-28", value: 20 },
  { date: "2025-02-28", value: 25 },
  { date: "2025-03-31", value: 40 },
];

describe("series lookups", () => {
  test.each([
    { date: "2025-01-30", at: null, interpolated: 10 },
    { date: "2025-01-31", at: 10, interpolated: 10 },
    { date: "2025-02-14", at: 10, interpolated: 15 },
    { date: "2025-02-28", at: 25, interpolated: 25 },
    { date: "2025-03-16", at: 25, interpolated: 25 + (15 * 16) / 31 },
    { date: "2025-05-01", at: 40, interpolated: 40 },
  ])("on $date", ({ date, at, interpolated }) => {
    expect(seriesValueAt(points, date)).toBe(at);
    expect(interpolateSeries(points, date)).toBeCloseTo(interpolated);
  });

  test("no points give nothing", () => {
    expect(seriesValueAt([], asOf)).toBeNull();
    expect(interpolateSeries([], asOf)).toBeNull();
  });
});

describe("market holdings", () => {
  const fund = (parts: Partial<PositionTrackInput> = {}): PositionTrackInput => ({
    key: "1:1",
    label: "Alpha Fund",
    bucket: "mf_equity",
    memberId: 1,
    currency: "INR",
    transactions: [{ date: "2019-03-10", units: 100, amount: 1000, price: 10, type: "buy" }],
    history: [
      { date: "2019-03-31", value: 10.5 },
      { date: "2025-05-31", value: 30 },
    ],
    latest: { date: "2025-06-14", close: 31.4 },
    ...parts,
  });
  const inr = () => 1;

  test("between the last month end and today's price the value moves towards it; today gets the latest NAV", () => {
    const track = positionTrack(fund(), inr);
    expect(track.value("2025-06-07")).toBeCloseTo(100 * (30 + (1.4 * 7) / 14));
    expect(track.value("2025-06-14")).toBeCloseTo(3140);
    expect(track.value(asOf)).toBeCloseTo(3140);
    expect(track.value("2020-01-15")).toBeCloseTo(1050);
    expect(track.priceDate!("2020-01-15")).toBe("2019-03-31");
    expect(track.priceDate!(asOf)).toBeNull();
    expect(track.priceDate!("2019-03-20")).toBeNull();
    expect(track.estimated).toBe(false);
  });

  test("without history the transaction prices are interpolated and the track is estimated; nothing before the first purchase", () => {
    const track = positionTrack(
      fund({
        history: null,
        transactions: [
          { date: "2024-01-01", units: 10, amount: 1000, price: 100, type: "buy" },
          { date: "2024-01-11", units: 10, amount: 1200, price: 120, type: "buy" },
        ],
        latest: null,
      }),
      inr,
    );
    expect(track.estimated).toBe(true);
    expect(track.value("2023-12-31")).toBe(0);
    expect(track.value("2024-01-06")).toBeCloseTo(10 * 110);
    expect(track.value("2024-06-01")).toBeCloseTo(20 * 120);
    expect(track.priceDate!("2024-06-01")).toBeNull();
  });

  test("money in rupees at each date's rate; demerger rows stay out of the cash", () => {
    const rate = (_currency: string, date: string) => (date < "2024-06-01" ? 80 : 85);
    const track = positionTrack(
      fund({
        currency: "USD",
        transactions: [
          { date: "2024-01-01", units: 10, amount: 100, price: 10, type: "buy" },
          { date: "2024-03-01", units: 1, amount: 10, price: 10, type: "dividend_reinvest" },
          { date: "2024-07-01", units: 0, amount: -30, price: 0.3, type: "demerger_out" },
          { date: "2024-08-01", units: 0, amount: -5, price: null, type: "dividend" },
        ],
        history: null,
        latest: { date: "2025-06-01", close: 12 },
      }),
      rate,
    );
    expect(track.money).toEqual([
      { date: "2024-01-01", amount: 8000 },
      { date: "2024-07-01", amount: -2550 },
      { date: "2024-08-01", amount: -425 },
    ]);
    expect(track.cash).toEqual([
      { date: "2024-01-01", amount: 8000 },
      { date: "2024-08-01", amount: -425 },
    ]);
    expect(track.capital).toEqual([
      { date: "2024-01-01", amount: 8000 },
      { date: "2024-03-01", amount: 800 },
      { date: "2024-07-01", amount: -2550 },
    ]);
    expect(track.value("2025-06-10")).toBeCloseTo(11 * 12 * 85);
  });

  test.each(["transmission", "merger"])("units passed on in a %s move their cost, not cash", (kind) => {
    const track = positionTrack(
      fund({
        transactions: [
          { date: "2024-01-01", units: 10, amount: 1000, price: 100, type: "buy" },
          { date: "2024-07-01", units: -10, amount: -1000, price: 150, type: `${kind}_out` },
        ],
        history: null,
        latest: { date: "2025-06-01", close: 160 },
      }),
      inr,
    );
    expect(track.capital).toEqual([
      { date: "2024-01-01", amount: 1000 },
      { date: "2024-07-01", amount: -1000 },
    ]);
    expect(track.cash).toEqual([{ date: "2024-01-01", amount: 1000 }]);
    expect(track.value("2024-08-01")).toBe(0);
  });
});

describe("yearly credits", () => {
  test("a PPF of ₹5,00,000 today, ₹3,00,000 put in and no opening date: ten credits of ₹30,000 from ten years back", () => {
    const model = yearlyCreditModel({ balance: 500_000, as_of: asOf, contributed: 300_000 }, 0.071, asOf);
    expect(model.money).toHaveLength(10);
    expect(model.money[0]).toEqual({ date: addMonths(asOf, -120), amount: 30_000 });
    expect(model.money.every((item) => item.amount === 30_000)).toBe(true);
    expect(model.value(addMonths(asOf, -1))).toBeLessThan(500_000);
    expect(model.value(asOf)).toBeCloseTo(500_000);
    expect(model.value("2026-06-15")).toBeCloseTo(500_000 * 1.071, -1);
    expect(model.value(addMonths(asOf, -121))).toBe(0);
  });

  test("without contributions the credits grow at the rate into the balance", () => {
    const model = yearlyCreditModel({ balance: 100_000, as_of: asOf, opened: "2020-06-15" }, 0.08, asOf);
    expect(model.money).toHaveLength(5);
    expect(model.value(asOf)).toBeCloseTo(100_000);
    expect(model.value("2020-06-15")).toBeCloseTo(model.money[0].amount);
  });
});

describe("manual assets", () => {
  const context: TrackContext = {
    asOf,
    fxAt: (currency) => (currency === "USD" ? 85 : 0),
    goldAt: () => 9000,
    rates: {},
    defaultRates: defaultSchemeRates,
  };
  const input = (type: string, data: Record<string, unknown>, parts: Partial<AssetTrackInput> = {}): AssetTrackInput => ({
    id: 1,
    type,
    name: "Asset",
    memberId: null,
    currency: "INR",
    closed: false,
    data,
    ...parts,
  });

  test("a closed asset is worth nothing from its closing date, the amount received counted as taken out", () => {
    const track = assetTrack(
      input("other_asset", { current_value: 80_000, closed: { date: "2025-01-10", amount: 100_000 } }, { closed: true }),
      context,
    )!;
    expect(track.value("2025-01-09")).toBe(80_000);
    expect(track.value("2025-01-10")).toBe(0);
    expect(track.money).toEqual([{ date: "2025-01-10", amount: -100_000 }]);
    expect(track.capital).toEqual(track.money);
  });

  test("a closed loan adds no closing item", () => {
    const track = assetTrack(
      input("loan", { principal: 500_000, rate: 9, start: "2022-01-05", months: 60, closed: { date: "2024-01-10", amount: 300_000 } }, { closed: true }),
      context,
    );
    expect(track).not.toBeNull();
    expect(track!.liability).toBe(true);
    expect(track!.money.every((item) => item.amount > 0)).toBe(true);
    expect(track!.value("2024-01-10")).toBe(0);
  });

  test("gold without history: every date at today's price", () => {
    const goldAt = goldPriceModel([], () => 85, 0.06, 9000, 8800, asOf);
    const track = assetTrack(input("gold", { grams: 10, karat: "22" }), { ...context, goldAt })!;
    expect(track.value("2010-01-01")).toBeCloseTo((10 * 22 * 9000) / 24);
    expect(track.value(asOf)).toBeCloseTo((10 * 22 * 9000) / 24);
    expect(track.estimated).toBe(true);
  });

  test("a property without records grows steadily from its cost to today's value", () => {
    const track = assetTrack(
      input("real_estate", { purchase_price: 5_000_000, purchase_date: "2015-06-15", current_value: 10_000_000, valued_on: "2025-06-15", ownership_pct: 50 }),
      context,
    )!;
    expect(track.value("2015-06-14")).toBe(0);
    expect(track.value("2015-06-15")).toBeCloseTo(2_500_000);
    expect(track.value("2020-06-15")).toBeCloseTo(2_500_000 * Math.SQRT2, -3);
    expect(track.value(asOf)).toBe(5_000_000);
    expect(track.money).toEqual([{ date: "2015-06-15", amount: 2_500_000 }]);
  });

  test("a Sovereign Gold Bond: its cost, half-yearly coupons and its redemption at maturity", () => {
    const track = assetTrack(input("sgb", { grams: 10, issue_price: 5000, issue_date: "2016-08-05" }), context)!;
    const coupons = track.money.filter((item) => item.amount === -625);
    expect(track.money[0]).toEqual({ date: "2016-08-05", amount: 50_000 });
    expect(coupons).toHaveLength(16);
    expect(coupons[0].date).toBe("2017-02-05");
    expect(coupons.at(-1)!.date).toBe("2024-08-05");
    expect(track.money.at(-1)).toEqual({ date: "2024-08-05", amount: -90_000 });
    expect(track.value("2024-08-05")).toBe(0);
    expect(track.value("2020-01-01")).toBe(90_000);
  });

  test("a foreign asset converts at each date's rate", () => {
    const track = assetTrack(input("other_asset", { current_value: 1000 }, { currency: "USD" }), context)!;
    expect(track.value(asOf)).toBe(85_000);
  });

  test("term and health cover and unknown types have no track; a deposit needs its start", () => {
    expect(assetTrack(input("term", { sum_assured: 1 }), context)).toBeNull();
    expect(assetTrack(input("health", {}), context)).toBeNull();
    expect(assetTrack(input("crypto_wallet", {}), context)).toBeNull();
    expect(assetTrack(input("fd", { principal: 1000 }), context)).toBeNull();
  });

  test("an FD: nothing before it opens, its value net of TDS while open, its money without today's value", () => {
    const track = assetTrack(input("fd", { principal: 100_000, rate: 7, start: "2024-06-15", maturity: "2026-06-15" }), context)!;
    expect(track.value("2024-06-14")).toBe(0);
    expect(track.value("2024-06-15")).toBeCloseTo(100_000);
    expect(track.value(asOf)).toBeGreaterThan(100_000);
    expect(track.money).toEqual([{ date: "2024-06-15", amount: 100_000 }]);
  });
});

describe("the gold price model", () => {
  const history = [
    { date: "2024-01-31", value: 2000 },
    { date: "2024-12-31", value: 2500 },
  ];
  const usd = () => 80;
  const model = (date: string) => (history.find((p) => p.date <= date)!.value * 80 * 1.06) / 31.1034768;

  test("past dates follow the ounce price scaled to meet today's; this month gets today's", () => {
    const modelNow = (2600 * 80 * 1.06) / 31.1034768;
    const goldAt = goldPriceModel(history, usd, 0.06, modelNow * 1.1, modelNow, asOf);
    expect(goldAt("2024-03-15")).toBeCloseTo(model("2024-03-15") * 1.1);
    expect(goldAt("2023-01-01")).toBeCloseTo(model("2024-01-31") * 1.1);
    expect(goldAt("2025-06-01")).toBeCloseTo(modelNow * 1.1);
  });

  test("without a model price now, the last month end is the reference", () => {
    const lastModel = (2500 * 80 * 1.06) / 31.1034768;
    const goldAt = goldPriceModel(history, usd, 0.06, lastModel * 2, null, asOf);
    expect(goldAt("2024-02-10")).toBeCloseTo(model("2024-02-10") * 2);
  });
});

describe("the tracks of a raw read", () => {
  test("each position and open or properly closed asset of the member in view", () => {
    const raw = portfolioData({
      members: [member(1), member(2)],
      instruments: [instrument(7)],
      txns: [txn(7, 1, "2024-01-10", 10, 100), txn(7, 2, "2024-01-10", 5, 100), txn(99, 1, "2024-01-10", 5, 100)],
      prices: [price(7, "2025-06-10", 120), price(7, "2025-05-10", 110)],
      assets: [
        asset("other_asset", { current_value: 10 }, { member_id: 1, id: 501 }),
        asset("other_asset", { current_value: 10 }, { member_id: 1, id: 502, is_closed: 1 }),
        asset("other_asset", { current_value: 10, closed: { date: "2025-01-01", amount: 12 } }, { member_id: 1, id: 503, is_closed: 1 }),
        asset("other_asset", { current_value: 10 }, { member_id: 2, id: 504 }),
      ],
    });
    const tracks = buildTracks(raw, new Map(), 1, asOf);
    expect(tracks.map((track) => track.key)).toEqual(["7:1", "a501", "a503"]);
    expect(tracks[0].value(asOf)).toBeCloseTo(1200);
    expect(buildTracks(raw, new Map(), null, asOf)).toHaveLength(5);
  });

  test("a bounced instalment and its reversal put no money in and hold no units, even for the days between them", () => {
    const raw = portfolioData({
      members: [member(1)],
      instruments: [instrument(7)],
      txns: [
        txn(7, 1, "2024-01-10", 10, 100),
        txn(7, 1, "2024-03-28", 5, 100, { type: "sip" }),
        txn(7, 1, "2024-04-02", -5, 100, { type: "reversal", amount: -500 }),
      ],
      prices: [price(7, "2025-06-10", 120)],
    });
    const [track] = buildTracks(raw, new Map(), 1, asOf);
    expect(track.money).toEqual([{ date: "2024-01-10", amount: 1000 }]);
    expect(track.value("2024-03-30") / track.value("2024-03-20")).toBeCloseTo(1, 2);
  });
});
