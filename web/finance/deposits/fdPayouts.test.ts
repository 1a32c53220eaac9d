import { describe, expect, test } from "vitest";
import { fdPayouts } from "./fdPayouts";
import { fdValueOn } from "./fdValue";

const deposit = { principal: 1_00_000, rate: 7, start: "2024-01-31", payout: "payout" };

describe("fdPayouts", () => {
  test("a payout deposit is worth its principal on every date", () => {
    for (const date of ["2024-01-31", "2024-06-15", "2030-01-01"]) expect(fdValueOn({ ...deposit, maturity: "2027-01-31" }, date)).toBe(1_00_000);
  });

  test("monthly payouts are discounted by one month, unless the scheme pays plain interest", () => {
    const monthly = fdPayouts({ ...deposit, payout_freq: "monthly" }, "2024-04-30");
    expect(monthly.map((p) => p.date)).toEqual(["2024-02-29", "2024-03-31", "2024-04-30"]);
    expect(monthly[0].amount).toBeCloseTo(7000 / 12 / (1 + 0.07 / 12), 8);
    expect(monthly[0].amount).toBeCloseTo(579.95, 2);
    const plain = fdPayouts({ ...deposit, payout_freq: "monthly", simple_payout: true }, "2024-04-30");
    expect(plain[0].amount).toBeCloseTo(583.33, 2);
  });

  test("quarterly when the frequency is absent, stopping at maturity", () => {
    const payouts = fdPayouts({ ...deposit, maturity: "2024-10-31" }, "2025-06-01");
    expect(payouts.map((p) => p.date)).toEqual(["2024-04-30", "2024-07-31", "2024-10-31"]);
    for (const p of payouts) expect(p.amount).toBeCloseTo(1750, 8);
  });

  test("with an actual day count each payout covers its own days", () => {
    const payouts = fdPayouts({ ...deposit, start: "2024-01-01", payout_freq: "quarterly", day_count: "actual_365" }, "2024-07-01");
    expect(payouts).toHaveLength(2);
    for (const p of payouts) expect(p.amount).toBeCloseTo((7000 * 91) / 365, 8);
  });

  test.each([
    ["a cumulative deposit", { ...deposit, payout: "cumulative" }],
    ["a deposit without a start", { ...deposit, start: "" }],
  ])("%s pays nothing out", (_, data) => {
    expect(fdPayouts(data, "2030-01-01")).toEqual([]);
  });
});
