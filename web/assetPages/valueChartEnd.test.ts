import { describe, expect, test } from "vitest";
import { chartSeries } from "../charts/chartSeries";
import { defaultSchemeRates, manualAssetTrack } from "../finance";
import { valueChartEnd } from "./valueChartEnd";

describe("where an asset's value chart ends", () => {
  test.each([
    { case: "open", data: {}, end: "2026-12-16" },
    { case: "closed before today", data: { closed: { date: "2024-06-20", amount: 110_000 } }, end: "2024-06-19" },
    { case: "closed today", data: { closed: { date: "2026-12-16", amount: 110_000 } }, end: "2026-12-15" },
    { case: "a closing date still to come", data: { closed: { date: "2027-01-10", amount: 110_000 } }, end: "2026-12-16" },
    { case: "a closing record without a date", data: { closed: { amount: 110_000 } }, end: "2026-12-16" },
  ])("$case", ({ data, end }) => {
    expect(valueChartEnd(data, "2026-12-16")).toBe(end);
  });

  // The series opens at the first month end on the value then, so the money put in starts a little above the principal.
  test("a deposit redeemed early: the chart never falls and the money put in never moves", () => {
    const data = {
      principal: 100_000,
      rate: 7,
      start: "2023-01-10",
      maturity: "2025-01-10",
      compounding: "quarterly",
      payout: "cumulative",
      closed: { date: "2024-06-20", amount: 110_000 },
    };
    const context = { asOf: "2026-12-16", fxAt: () => 1, goldAt: () => 0, rates: {}, defaultRates: defaultSchemeRates };
    const track = manualAssetTrack({ id: 1, type: "fd", name: "FD", memberId: null, currency: "INR", closed: true, data }, context)!;
    const points = chartSeries([track], valueChartEnd(data, context.asOf), null);
    expect(points.at(-1)?.date).toBe("2024-06-19");
    expect(points.slice(1).every((point, i) => point.assets >= points[i].assets)).toBe(true);
    expect(points.every((point) => point.invested === points[0].invested)).toBe(true);
    expect(points[0].invested).toBeGreaterThan(100_000);
  });
});
