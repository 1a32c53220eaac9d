import { describe, expect, test } from "vitest";
import { computePortfolio } from "../finance";
import { asset, instrument, member, portfolioData, price, txn } from "../finance/portfolio/testing/portfolioData";
import { familySummary, memberCards, nomineeGapText } from "./memberCards";

const today = "2025-06-15";
const asha = member(1, { name: "Asha Rao", dob: "1960-01-01" });
const ravi = member(2, { name: "Ravi Rao", residency: "nri" });
const meera = member(3, { name: "Meera Rao", dob: "2015-03-03" });

function familyWith(assets: ReturnType<typeof asset>[]) {
  const data = portfolioData({
    members: [asha, ravi, meera],
    instruments: [instrument(10)],
    txns: [txn(10, 1, "2024-01-01", 100, 100)],
    prices: [price(10, today, 150)],
    assets,
  });
  return computePortfolio(data, null, today);
}

describe("member cards", () => {
  const fdNoNominee = asset("savings", { balance: 200_000 }, { id: 101, member_id: 1 });
  const termNoNominee = asset("savings", { balance: 50_000 }, { id: 102, member_id: 1, nominee: "  " });
  const withNominee = asset("savings", { balance: 10_000 }, { id: 103, member_id: 3, nominee: "Asha" });
  const goldHidden = asset("gold", { grams: 10, price_per_gram: 7000 }, { id: 104, member_id: 3 });
  const term = asset("term", { sum_assured: 10_000_000, premium: 12_000 }, { id: 105, member_id: 1, nominee: "Ravi" });
  const loan = asset("loan", { principal: 500_000, outstanding: 400_000 }, { id: 106, member_id: 2 });
  const portfolio = familyWith([fdNoNominee, termNoNominee, withNominee, goldHidden, term, loan]);
  const cards = memberCards([asha, ravi, meera], portfolio, today);

  test("net worth, share of the positive total, holdings, loans and life cover", () => {
    const [a, r, m] = cards;
    expect(a).toMatchObject({ netWorth: 265_000, holdings: 4, loans: 0, lifeCover: 10_000_000, age: 65, senior: true });
    expect(r).toMatchObject({ netWorth: -400_000, share: 0, holdings: 1, loans: 400_000, nonResident: true });
    expect(m).toMatchObject({ holdings: 2, minor: true });
    const positive = a.netWorth + m.netWorth;
    expect(a.share).toBeCloseTo(a.netWorth / positive);
    expect(a.share + m.share).toBeCloseTo(1);
  });

  test("the family figure keeps the negative net worth the shares leave out", () => {
    expect(familySummary(cards, portfolio.totals.netWorth)).toEqual({
      netWorth: cards[0].netWorth + cards[1].netWorth + cards[2].netWorth,
      members: 3,
      seniors: 1,
      minors: 1,
      nonResidents: 1,
    });
  });

  test("nominee gaps: flagged types with a blank nominee, never loans or types without the flag", () => {
    expect(cards[0].nomineeGaps.map((gap) => gap.asset.id)).toEqual([101, 102]);
    expect(cards[1].nomineeGaps).toEqual([]);
    expect(cards[2].nomineeGaps).toEqual([]);
  });

  test("two gaps lead to the category page, one to the asset", () => {
    expect(cards[0].reviewPath).toBe("/fixed");
    const one = memberCards([asha], familyWith([fdNoNominee]), today)[0];
    expect(one.reviewPath).toBe("/fixed/101");
    expect(cards[1].reviewPath).toBeNull();
  });

  test("nobody with a positive net worth gives every share 0", () => {
    const poor = memberCards([ravi], familyWith([loan]), today);
    expect(poor[0].share).toBe(0);
  });

  test.each([
    { count: 1, text: "1 holding has no nominee set" },
    { count: 3, text: "3 holdings have no nominee set" },
  ])("$count gap(s): $text", ({ count, text }) => {
    expect(nomineeGapText(count)).toBe(text);
  });
});
