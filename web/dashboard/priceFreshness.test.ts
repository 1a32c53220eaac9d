import { describe, expect, test } from "vitest";
import { priceFreshness } from "./priceFreshness";

const now = Date.parse("2026-12-16T10:00:00Z");
const hoursAgo = (hours: number) => new Date(now - hours * 3_600_000).toISOString();
const ledger = (parts: object = {}) => ({ pricesUpdatedAt: hoursAgo(2), refreshIssues: null, lastPriceDate: "2026-12-16", ...parts });

describe("price freshness", () => {
  test.each([
    {
      name: "updated 25 hours ago: over a day old",
      p: ledger({ pricesUpdatedAt: hoursAgo(25) }),
      expected: { main: "Prices as of 15 Dec, 2:30 pm", issue: "over a day old", warn: true, latestClose: null },
    },
    {
      name: "recent and complete",
      p: ledger(),
      expected: { main: "Prices updated 2 h ago", issue: null, warn: false, latestClose: null },
    },
    {
      name: "recent, with the latest close from yesterday",
      p: ledger({ lastPriceDate: "2026-12-15" }),
      expected: { main: "Prices updated 2 h ago", issue: null, warn: false, latestClose: "latest close 15 Dec" },
    },
    {
      name: "sources that failed come before holdings",
      p: ledger({ refreshIssues: { sources: 2, holdings: 3 } }),
      expected: { issue: "2 price sources didn't answer", warn: true, latestClose: null },
    },
    {
      name: "holdings that failed come before age",
      p: ledger({ pricesUpdatedAt: hoursAgo(30), refreshIssues: { sources: 0, holdings: 1 } }),
      expected: { issue: "1 holding couldn't be priced", warn: true },
    },
    {
      name: "one source",
      p: ledger({ refreshIssues: { sources: 1, holdings: 0 } }),
      expected: { issue: "1 price source didn't answer" },
    },
    {
      name: "never fetched: warns without an issue line",
      p: ledger({ pricesUpdatedAt: null, refreshIssues: { sources: 1, holdings: 1 } }),
      expected: { main: "Prices not fetched yet", issue: null, warn: true, tooltip: "Refresh prices" },
    },
    {
      name: "a year-old refresh keeps its year",
      p: ledger({ pricesUpdatedAt: "2025-12-01T04:30:00Z" }),
      expected: { main: "Prices as of 1 Dec 2025, 10:00 am", tooltip: "Refresh prices · last updated 1 Dec 2025, 10:00 am" },
    },
  ])("$name", ({ p, expected }) => {
    expect(priceFreshness(p, false, now, "2026-12-16")).toMatchObject(expected);
  });

  test("while refreshing the main line says so", () => {
    expect(priceFreshness(ledger(), true, now, "2026-12-16").main).toBe("Refreshing prices…");
  });
});
