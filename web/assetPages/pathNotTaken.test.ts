import { describe, expect, it } from "vitest";
import { assetTypeOf, fdTerms } from "../finance";
import { holding as holdingOf } from "./holdingFixture";
import { assetPathProps, depositRate, offersPathNotTaken, renewedTermStarts } from "./pathNotTaken";

const first = { principal: 5_00_000, rate: 7.1, start: "2023-11-20", maturity: "2024-11-20", compounding: "quarterly", payout: "cumulative" };
const second = { principal: 5_40_000, rate: 7.25, start: "2024-11-20", maturity: "2025-11-20", compounding: "quarterly", payout: "cumulative" };
const deposit = {
  ...second,
  principal: 5_80_000,
  start: "2025-11-25",
  maturity: "2026-11-25",
  history: [
    { ...first, maturity_value: 5_36_456, renewed_on: "2024-11-20" },
    { ...second, maturity_value: 5_79_000, renewed_on: "2025-11-25" },
  ],
};

describe("renewedTermStarts", () => {
  it("dates each renewed term on its end, with what it paid", () => {
    expect(renewedTermStarts(fdTerms(deposit, "2026-12-15"))).toEqual([
      { date: "2024-11-20", label: "Term 1 matured 20 Nov 2024 · ₹5.36\u00a0L" },
      { date: "2025-11-25", label: "Term 2 matured 25 Nov 2025 · ₹5.79\u00a0L" },
    ]);
  });

  it("has none for a deposit never renewed", () => {
    expect(renewedTermStarts(fdTerms(first, "2026-12-15"))).toEqual([]);
  });
});

describe("assetPathProps", () => {
  const holding = holdingOf("fd", deposit, { id: 42, name: "HDFC Bank FD" });
  const terms = fdTerms(deposit, "2026-12-15");

  it("opens the deposit's track with its renewed terms to start from and its rate", () => {
    expect(assetPathProps(holding, terms, "Asha Rao")).toEqual({
      trackKey: "a42",
      title: "HDFC Bank FD",
      sub: "Fixed deposit · Asha Rao",
      starts: renewedTermStarts(terms),
      initialFrom: undefined,
      fdRate: 0.0725,
    });
  });

  it.each([
    ["the current term's start", "2025-11-25", "2025-11-25"],
    ["a date no term ended on", "2025-11-20", undefined],
  ])("starts from %s only when a term ended then", (_, from, expected) => {
    expect(assetPathProps(holding, terms, undefined, from)).toMatchObject({ initialFrom: expected, sub: "Fixed deposit · Joint" });
  });
});

describe("depositRate", () => {
  it.each([
    [{ rate: 7.25 }, 0.0725],
    [{ rate: "6.5" }, 0.065],
    [{ rate: "" }, 0.07],
    [{}, 0.07],
  ])("%j", (data, expected) => {
    expect(depositRate(data)).toBeCloseTo(expected, 10);
  });
});

describe("offersPathNotTaken", () => {
  it.each([
    ["fd", true],
    ["ppf", true],
    ["epf", true],
    ["sgb", true],
    ["bond", true],
    ["loan", false],
    ["term", false],
    ["life", false],
    ["savings", false],
    ["gold", false],
    ["other_asset", false],
  ])("%s: %s", (type, offered) => {
    expect(offersPathNotTaken(assetTypeOf(type)!)).toBe(offered);
  });
});
