// The market strip's refresh against a real ledger and a fake chart service.
import { expect, test } from "vitest";
import { getSetting, setSetting } from "../data";
import type { FakeChart } from "../testing/fakeMarket";
import { useMarketLedger } from "../testing/marketLedger";
import { parseMarketIndicators } from "./marketIndicators";
import { refreshMarketIndicators } from "./marketIndicatorsRefresh";

const ledger = useMarketLedger();

const stored = async () => parseMarketIndicators(await getSetting("market_indicators"));
const basesAsked = () => ledger().market.requests("chart").filter((path) => path.includes("period1="));

// A year-end close, a February close and the two latest days.
const nifty: FakeChart = {
  days: [
    { date: "2024-12-31", close: 20_000 },
    { date: "2025-02-28", close: 21_000 },
    { date: "2025-03-13", close: 21_900 },
    { date: "2025-03-14", close: 22_000 },
  ],
};

test("a month's first refresh asks both bases; later ones ask only those still unknown; a new month asks all again", async () => {
  const { market } = ledger();
  market.setChart("^NSEI", nifty);
  market.setChart("^BSESN", { days: [{ date: "2025-03-14", close: 73_000 }] });

  await refreshMarketIndicators("2025-03-15");

  const first = await stored();
  expect(first).toMatchObject({
    baseMonth: "2025-03",
    quotes: {
      "^NSEI": { price: 22_000, prev: 21_900, date: "2025-03-14" },
      "^BSESN": { price: 73_000, prev: null, date: "2025-03-14" },
    },
    bases: {
      "^NSEI": { month: 21_000, year: 20_000 },
      "^BSESN": { month: null, year: null },
      "^GSPC": { month: null, year: null },
    },
  });
  expect(Object.keys(first!.quotes)).toEqual(["^NSEI", "^BSESN"]);
  expect(basesAsked()).toHaveLength(10);

  market.reset();
  market.setChart("^NSEI", nifty);
  market.setChart("^BSESN", { days: [{ date: "2024-12-31", close: 71_000 }, { date: "2025-03-14", close: 73_000 }] });
  await refreshMarketIndicators("2025-03-20");

  expect((await stored())!.bases["^BSESN"]).toEqual({ month: null, year: 71_000 });
  expect(basesAsked().some((path) => path.startsWith("/v8/finance/chart/%5ENSEI"))).toBe(false);
  expect(basesAsked()).toHaveLength(8);

  market.reset();
  market.setChart("^NSEI", nifty);
  await refreshMarketIndicators("2025-04-02");
  expect(await stored()).toMatchObject({ baseMonth: "2025-04", bases: { "^NSEI": { month: null, year: 20_000 } } });
  expect(basesAsked()).toHaveLength(10);
});

test("a hidden strip is left untouched", async () => {
  const { market } = ledger();
  market.setChart("^NSEI", nifty);
  await setSetting("market_strip_hidden", "1");
  await setSetting("market_indicators", "kept as it was");

  await refreshMarketIndicators("2025-03-15");

  expect(await getSetting("market_indicators")).toBe("kept as it was");
  expect(market.requests("chart")).toEqual([]);
});

test("quotes of which none has a price fail the refresh and keep the last values", async () => {
  await setSetting("market_indicators", "last values");

  await expect(refreshMarketIndicators("2025-03-15")).rejects.toThrow("No data found, symbol may be delisted");
  expect(await getSetting("market_indicators")).toBe("last values");
});
