import { describe, expect, test } from "vitest";
import { growthFactor } from "../maths";
import { bankInterestMethod, withBankDayCount } from "./bankDayCount";
import { builtInBanks } from "./builtInBanks";
import { judgeTerm } from "./judgeTerm";
import type { Bank, RateCard, RateSlab } from "./rateCardTypes";
import { renewalAdvice, renewalOptions } from "./renewalAdvice";
import { compareWithRolling, type ComparedTerm } from "./rollingComparison";

const slab = (from: string, to: string, rate: number, to_exclusive = false): RateSlab => ({ from, to, rate, to_exclusive });
const card = (effective: string, slabs: RateSlab[], extra: Partial<RateCard> = {}): RateCard => ({
  scheme: "domestic",
  effective,
  effective_basis: "stated",
  slabs,
  ...extra,
});

const ours: Bank = {
  bank: "ours",
  name: "Our Bank",
  aliases: [],
  cards: [
    card("2024-01-01", [slab("7d", "6m", 5), slab("6m1d", "1y", 6.5, true), slab("1y", "2y", 7.04, true), slab("2y", "3y", 7.5, true), slab("3y", "10y", 7)]),
    card("2025-01-01", [slab("7d", "1y", 5, true), slab("1y", "10y", 6)]),
    card("2025-06-01", [], { note: "not captured" }),
  ],
};
const theirs: Bank = {
  bank: "theirs",
  name: "Their Bank",
  aliases: [],
  cards: [card("2023-01-01", [slab("1y", "5y", 7.3)], { seen_until: "2024-03-31" })],
};
const banks = [ours, theirs];

describe("judgeTerm", () => {
  const judge = (start: string, maturity: string | null, rate: number, bank: Bank | null = ours) =>
    judgeTerm(2, { start, maturity, rate }, bank, "domestic", banks);

  test.each([
    ["within the tolerance of the card", 7.0, "longer_paid_more"],
    ["below the card", 6.95, "below_card"],
  ])("%s", (_, rate, verdict) => {
    const judgement = judge("2024-06-01", "2025-12-01", rate);
    expect(judgement.cardRate).toBe(7.04);
    expect(judgement.verdict).toBe(verdict);
  });

  test("a rate at the card's best for a year or longer, with another bank paying more", () => {
    const judgement = judge("2024-06-01", "2026-12-01", 7.5);
    expect(judgement).toMatchObject({ index: 2, cardRate: 7.5, verdict: "best" });
    expect(judgement.bestOnCard?.rate).toBe(7.5);
    const shorter = judge("2024-06-01", "2025-12-01", 7.04);
    expect(shorter.verdict).toBe("longer_paid_more");
  });

  test("another bank that paid more, on a card not confirmed for the start date", () => {
    const judgement = judge("2024-06-01", "2028-06-01", 7.0);
    expect(judgement.verdict).toBe("longer_paid_more");
    expect(judgement.elsewhere).toMatchObject({ rate: 7.3, unconfirmed: true });
    expect(judgement.elsewhere?.bank.bank).toBe("theirs");
    const onTheirCard = judgeTerm(0, { start: "2024-02-01", maturity: "2025-08-01", rate: 7.3 }, theirs, "domestic", banks);
    expect(onTheirCard).toMatchObject({ verdict: "best", unconfirmed: false, cardRate: 7.3 });
  });

  test("elsewhere_more when only another bank beat it", () => {
    const judgement = judge("2025-02-01", "2026-02-01", 6);
    expect(judgement.elsewhere?.rate).toBe(7.3);
    expect(judgement.verdict).toBe("elsewhere_more");
  });

  test.each([
    ["before the first card", "2023-06-01", "2024-06-01", ours],
    ["while an empty card was the latest", "2025-07-01", "2026-07-01", ours],
    ["without a maturity", "2024-06-01", null, ours],
    ["without a bank", "2024-06-01", "2025-06-01", null],
  ])("no_card %s", (_, start, maturity, bank) => {
    const judgement = judge(start, maturity, 7, bank);
    expect(judgement.verdict).toBe("no_card");
    expect(judgement.cardRate).toBeNull();
  });

  test("a deposit opened while State Bank's empty card of 2020-01-10 was in force has no card", () => {
    const sbi = builtInBanks.find((b) => b.bank === "sbi")!;
    const judgement = judgeTerm(0, { start: "2020-01-20", maturity: "2021-01-20", rate: "6.1" }, sbi, "domestic", builtInBanks);
    expect(judgement.verdict).toBe("no_card");
  });
});

describe("compareWithRolling", () => {
  const term = (over: Partial<ComparedTerm>): ComparedTerm => ({
    start: "2024-01-01",
    principal: 100_000,
    rate: 7,
    added: 0,
    payout: "cumulative",
    compounding: "quarterly",
    status: "active",
    ...over,
  });

  test.each([
    ["no terms", [], "no_terms"],
    ["a first principal of 0", [term({ principal: 0 })], "no_terms"],
    ["a payout term", [term({}), term({ start: "2025-01-01", payout: "payout" })], "payout"],
    ["money taken out", [term({}), term({ start: "2025-01-01", added: -500 })], "withdrawal"],
    ["no card at the start", [term({ start: "2023-06-01" })], "no_card"],
  ])("skipped for %s", (_, terms, reason) => {
    expect(compareWithRolling(terms, ours, "domestic", "2025-03-01").skipped).toBe(reason);
  });

  test("the actual chain against rolling deposits of each tenor", () => {
    const terms = [term({ rate: 7.04 }), term({ start: "2025-01-01", principal: 120_000, added: 12_000, rate: 6 })];
    const result = compareWithRolling(terms, ours, "domestic", "2025-04-01");
    const chain = 100_000 * growthFactor(0.0704, "2024-01-01", "2025-01-01") + 12_000;
    expect(result.asOf).toBe("2025-04-01");
    expect(result.actual).toBeCloseTo(chain * growthFactor(0.06, "2025-01-01", "2025-04-01"));
    const oneYear = result.strategies.find((s) => s.key === "1y")!;
    expect(oneYear.label).toBe("Rolling 1 year FDs");
    // The first year on the 2024 card (7.04 %), the second roll on the 2025 card (6 %), cut at the end.
    const expected =
      100_000 * growthFactor(0.0704, "2024-01-01", "2025-01-01") * growthFactor(0.06, "2025-01-01", "2025-04-01") +
      12_000 * growthFactor(0.06, "2025-01-01", "2025-04-01");
    expect(oneYear.value).toBeCloseTo(expected);
    // The 2025 card is the latest and the rolls start within 120 days of it.
    expect(oneYear.staleRolls).toBe(0);
    expect(result.strategies.map((s) => s.key)).toEqual(["1y", "2y", "3y", "5y"]);
  });

  test("a closed chain ends on its closing date; rolls on an old latest card are stale", () => {
    const single: Bank = { ...ours, cards: [ours.cards[0]] };
    const result = compareWithRolling([term({ status: "closed", endDate: "2026-01-01" })], single, "domestic", "2030-01-01");
    expect(result.asOf).toBe("2026-01-01");
    const oneYear = result.strategies.find((s) => s.key === "1y")!;
    // Rolls start 2024-01-01 (on the card's date) and 2025-01-01 (366 days after it).
    expect(oneYear.staleRolls).toBe(1);
  });

  test("a strategy whose roll finds no rate is dropped", () => {
    // The 2025-06-01 card is empty, so the rolls that start on 2026-01-01 have no rate.
    const result = compareWithRolling([term({})], ours, "domestic", "2026-03-01");
    expect(result.strategies.map((s) => s.key)).toEqual(["3y", "5y"]);
  });
});

describe("renewal", () => {
  test("options start at a year, one per maturity, the best rate of each", () => {
    const options = renewalOptions(ours.cards[0], "2024-06-01", 100_000);
    expect(options.map((o) => [o.length, o.maturity, o.rate])).toEqual([
      ["1y", "2025-06-01", 7.04],
      ["2y", "2026-06-01", 7.5],
      ["3y", "2027-06-01", 7],
    ]);
    expect(options[0].value).toBeCloseTo(100_000 * growthFactor(0.0704, "2024-06-01", "2025-06-01"));
  });

  test("a row that starts before a year but reaches past it is offered at one year", () => {
    const options = renewalOptions(card("2024-01-01", [slab("7d", "2y", 6)]), "2024-06-01", 1000);
    expect(options.map((o) => o.length)).toEqual(["1y"]);
  });

  test("an NRE renewal offers nothing shorter than a year", () => {
    const kotak = builtInBanks.find((b) => b.bank === "kotak")!;
    const advice = renewalAdvice("2024-02-10", 100_000, kotak, "nre", builtInBanks)!;
    expect(advice.options.length).toBeGreaterThan(0);
    expect(advice.options.every((o) => o.maturity >= "2025-02-10")).toBe(true);
  });

  test("when a longer option pays more, the break-even rate is above its rate", () => {
    const advice = renewalAdvice("2024-06-01", 100_000, ours, "domestic", banks)!;
    expect(advice.best?.length).toBe("2y");
    expect(advice.oneYear?.rate).toBe(7.04);
    expect(advice.breakeven).toBeGreaterThan(7.5);
    const { best, oneYear } = advice;
    const regrown = oneYear!.value * (1 + advice.breakeven! / 400) ** 4;
    expect(regrown).toBeCloseTo(best!.value);
    expect(advice.elsewhere.map((e) => [e.bank.bank, e.rate])).toEqual([["theirs", 7.3]]);
  });

  test("equal rates choose the earlier maturity, and there is no break-even", () => {
    const flat = { ...ours, cards: [card("2024-01-01", [slab("1y", "2y", 7, true), slab("2y", "3y", 7)])] };
    const advice = renewalAdvice("2024-06-01", 1000, flat, "domestic", [flat])!;
    expect(advice.best?.length).toBe("1y");
    expect(advice.breakeven).toBeNull();
  });

  test("a card without seen_until is seen on its date; stale after 120 days", () => {
    expect(renewalAdvice("2025-04-30", 1000, ours, "domestic", banks)).toMatchObject({ seen: "2025-01-01", stale: false });
    // After the empty card the latest card with rates is used.
    expect(renewalAdvice("2025-07-01", 1000, ours, "domestic", banks)).toMatchObject({ seen: "2025-01-01", stale: true });
    expect(renewalAdvice("2024-06-01", 1000, theirs, "domestic", banks)).toMatchObject({ seen: "2024-03-31", stale: false });
    expect(renewalAdvice("2024-06-01", 1000, null, "domestic", banks)).toBeNull();
    expect(renewalAdvice("2024-06-01", 1000, ours, "nre", banks)).toBeNull();
  });
});

describe("bank day count", () => {
  test("HDFC Bank publishes its method; other banks do not", () => {
    expect(bankInterestMethod("HDFC Bank, Indiranagar", builtInBanks)).toMatchObject({ day_count: "actual_366", bankName: "HDFC Bank" });
    expect(bankInterestMethod("SBI", builtInBanks)).toBeNull();
    const unsourced: Bank = { ...ours, interest_method: { day_count: "actual_365" } };
    expect(bankInterestMethod("Our Bank", [unsourced])).toBeNull();
  });

  test.each([
    ["fd", "HDFC Bank", {}, "actual_366"],
    ["fd", "HDFC Bank", { day_count: "periodic" }, undefined],
    ["fd", "HDFC Bank", { day_count: "bankers" }, "actual_366"],
    ["fd", "Kotak", {}, undefined],
    ["rd", "HDFC Bank", {}, undefined],
  ])("%s at %s with %j", (type, institution, data: Record<string, unknown>, added) => {
    const result = withBankDayCount(type, institution, data);
    expect(result._day_count).toBe(added);
    expect(data._day_count).toBeUndefined();
  });
});
