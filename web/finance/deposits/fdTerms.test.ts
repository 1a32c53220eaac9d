import { describe, expect, test } from "vitest";
import { fdCashFlows, fdSummary } from "./fdSummary";
import { fdMaturityValue, fdTerms, fdTermValueOn } from "./fdTerms";
import { fdValueOn } from "./fdValue";
import { fdValueAfterTds, tdsPolicy } from "./tds";

const first = { principal: 1_00_000, rate: 7, start: "2023-01-01", maturity: "2024-01-01" };
const firstGross = fdValueOn(first, "2024-01-01");

describe("fdTerms", () => {
  test("a single running term", () => {
    const [term] = fdTerms({ ...first, maturity: "2025-01-01" }, "2024-06-01");
    expect(term).toMatchObject({ status: "active", added: 0, endDate: "2024-06-01", tds: 0, tdsInferred: false });
    expect(term.endValue).toBeCloseTo(fdValueOn({ ...first, maturity: "2025-01-01" }, "2024-06-01"), 8);
  });

  test("a matured term ends at its maturity", () => {
    const [term] = fdTerms(first, "2024-06-01");
    expect(term).toMatchObject({ status: "matured", endDate: "2024-01-01" });
    expect(term.endValue).toBeCloseTo(firstGross, 8);
    expect(fdTerms(first, "2024-01-01")[0].status).toBe("matured");
  });

  test("a redeemed deposit ends on its closing date with its closing amount", () => {
    const [term] = fdTerms({ ...first, closed: { date: "2023-07-01", amount: 1_02_000 } }, "2024-06-01");
    expect(term).toMatchObject({ status: "closed", endDate: "2023-07-01", endValue: 1_02_000 });
  });

  test("a renewal into a next principal 1 below the payout, with no TDS expected, is money taken out", () => {
    const data = {
      history: [{ ...first, maturity_value: firstGross, renewed_on: "2024-01-01" }],
      principal: firstGross - 1,
      rate: 7.5,
      start: "2024-01-01",
      maturity: "2025-01-01",
    };
    const [renewed, current] = fdTerms(data, "2024-06-01");
    expect(renewed).toMatchObject({ status: "renewed", endDate: "2024-01-01", tds: 0, tdsInferred: false });
    expect(renewed.endValue).toBeCloseTo(firstGross, 8);
    expect(current.added).toBeCloseTo(-1, 8);
    expect(current.status).toBe("active");
  });

  test("a gap close to the TDS expected for the term is inferred as TDS", () => {
    const policy = { tds_rate: 10 };
    const expected = fdValueAfterTds({ ...first, compounding: "quarterly" }, "2024-01-01", tdsPolicy(policy)).tds;
    const data = {
      ...policy,
      history: [{ ...first, maturity_value: firstGross, renewed_on: "2024-01-01" }],
      principal: firstGross - expected * 1.1,
      rate: 7,
      start: "2024-01-01",
      maturity: "2025-01-01",
    };
    const [renewed, current] = fdTerms(data, "2024-06-01");
    expect(renewed.tdsInferred).toBe(true);
    expect(renewed.tds).toBeCloseTo(expected * 1.1, 8);
    expect(current.added).toBeCloseTo(0, 8);
    // A gap far from the estimate is money taken out instead.
    const [far, next] = fdTerms({ ...data, principal: firstGross - expected * 2 }, "2024-06-01");
    expect(far).toMatchObject({ tds: 0, tdsInferred: false });
    expect(next.added).toBeCloseTo(-expected * 2, 8);
  });

  test.each([
    [0.81, true],
    [1.19, true],
    [0.79, false],
    [1.21, false],
  ])("a gap of %d × the expected TDS is inferred: %s", (share, inferred) => {
    const policy = { tds_rate: 10 };
    const expected = fdValueAfterTds(first, "2024-01-01", tdsPolicy(policy)).tds;
    const data = { ...policy, history: [{ ...first, maturity_value: firstGross }], principal: firstGross - expected * share, start: "2024-01-01" };
    expect(fdTerms(data, "2024-06-01")[0].tdsInferred).toBe(inferred);
  });

  test("gaps and estimates under a rupee are never TDS", () => {
    const policy = { tds_rate: "0.0001" };
    const data = { ...policy, history: [{ ...first, maturity_value: firstGross }], principal: firstGross - 0.9, start: "2024-01-01" };
    expect(fdTerms(data, "2024-06-01")[0]).toMatchObject({ tds: 0, tdsInferred: false });
  });

  test("recorded TDS is taken as it is; the current term is built from the data", () => {
    const data = {
      history: [{ ...first, maturity_value: firstGross, tds: "700", renewed_on: "2024-01-05" }],
      principal: firstGross - 700 + 5000,
      rate: 7,
      start: "2024-01-05",
      maturity: "2025-01-05",
      day_count: "actual_365",
    };
    const [renewed, current] = fdTerms(data, "2024-06-01");
    expect(renewed).toMatchObject({ tds: 700, tdsInferred: false, endDate: "2024-01-05", day_count: "actual_365" });
    expect(renewed.endValue).toBeCloseTo(firstGross - 700, 8);
    expect(current.added).toBeCloseTo(5000, 8);
    expect(current.day_count).toBe("actual_365");
  });
});

describe("fdSummary and fdCashFlows", () => {
  test("one cumulative term", () => {
    const data = { ...first, maturity: "2026-01-01" };
    const value = fdValueOn(data, "2024-01-01");
    const flows = fdCashFlows(data, "2024-01-01");
    expect(flows.map((f) => f.date)).toEqual(["2023-01-01", "2024-01-01"]);
    expect(flows[0].amount).toBe(-1_00_000);
    expect(flows[1].amount).toBeCloseTo(value, 8);
    const summary = fdSummary(data, "2024-01-01");
    expect(summary).toMatchObject({ invested: 1_00_000, redeemed: null, interestReceived: 0, years: 1, tdsPaid: 0 });
    expect(summary.value).toBeCloseTo(value, 8);
    expect(summary.gain).toBeCloseTo(value - 1_00_000, 8);
    expect(summary.absReturnPct).toBeCloseTo((value - 1_00_000) / 1_00_000, 12);
    expect(summary.xirr).toBeCloseTo(value / 1_00_000 - 1, 6);
  });

  test("a payout deposit's return comes from its payouts", () => {
    const data = { ...first, maturity: "2026-01-01", payout: "payout" };
    const summary = fdSummary(data, "2024-01-01");
    expect(summary.value).toBe(1_00_000);
    expect(summary.interestReceived).toBeCloseTo(7000, 8);
    expect(summary.gain).toBeCloseTo(7000, 8);
    expect(summary.xirr).toBeCloseTo(1.0175 ** 4 - 1, 3);
  });

  test("money taken out at a renewal lowers what was invested", () => {
    const data = {
      history: [{ ...first, maturity_value: firstGross, renewed_on: "2024-01-01" }],
      principal: 50_000,
      rate: 7,
      start: "2024-01-01",
      maturity: "2025-01-01",
      closed: { date: "2024-07-01", amount: 51_500 },
    };
    const summary = fdSummary(data, "2025-06-01");
    expect(summary.invested).toBeCloseTo(1_00_000 - (firstGross - 50_000), 8);
    expect(summary).toMatchObject({ value: 0, redeemed: 51_500 });
    expect(summary.years).toBeCloseTo(547 / 365, 12);
    expect(summary.gain).toBeCloseTo(51_500 + (firstGross - 50_000) - 1_00_000, 8);
    const flows = fdCashFlows(data, "2025-06-01");
    expect(flows.at(-1)).toEqual({ date: "2024-07-01", amount: 51_500 });
    expect(flows[1].amount).toBeCloseTo(firstGross - 50_000, 8);
  });

  test("without a start there are no flows and no years", () => {
    expect(fdCashFlows({ principal: 5000 }, "2024-01-01")).toEqual([]);
    expect(fdSummary({ principal: 5000 }, "2024-01-01")).toMatchObject({ years: 0, xirr: null, invested: 5000 });
  });
});

test("fdMaturityValue and fdTermValueOn apply the deposit's TDS", () => {
  const data = { tds_rate: 10 };
  expect(fdMaturityValue(data, first)).toBeCloseTo(fdValueAfterTds(first, "2024-01-01", tdsPolicy(data)).value, 8);
  expect(fdMaturityValue(data, first)).toBeLessThan(firstGross);
  expect(fdMaturityValue(data, { ...first, maturity: "" })).toBe(0);
  expect(fdTermValueOn({}, first, "2023-07-01")).toBeCloseTo(fdValueOn(first, "2023-07-01"), 8);
});
