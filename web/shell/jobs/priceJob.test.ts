import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

const refreshPrices = vi.fn();
const updateHistoryIfDue = vi.fn();
vi.mock("../../market", () => ({ refreshPrices: () => refreshPrices() }));
vi.mock("../../finance", () => ({ updateHistoryIfDue: () => updateHistoryIfDue() }));
const { startPriceJob } = await import("./priceJob");

beforeEach(() => {
  vi.useFakeTimers();
  refreshPrices.mockReset();
  updateHistoryIfDue.mockReset();
});
afterEach(() => vi.useRealTimers());

const MINUTE = 60_000;

describe("startPriceJob", () => {
  it.each<[string, () => Promise<unknown>, () => Promise<unknown>, number]>([
    ["both change something", async () => ({}), async () => ({ months: 1 }), 2],
    ["prices only", async () => ({}), async () => null, 1],
    ["a failed refresh still updates the history", () => Promise.reject("offline"), async () => ({ months: 1 }), 1],
    ["both fail", () => Promise.reject("offline"), () => Promise.reject("locked"), 0],
  ])("runs at once and marks the portfolio stale after each step that succeeded: %s", async (_, prices, history, marks) => {
    refreshPrices.mockImplementation(prices);
    updateHistoryIfDue.mockImplementation(history);
    const markStale = vi.fn();
    const stop = startPriceJob(5, markStale);
    await vi.advanceTimersByTimeAsync(0);
    expect(refreshPrices).toHaveBeenCalledTimes(1);
    expect(updateHistoryIfDue).toHaveBeenCalledTimes(1);
    expect(markStale).toHaveBeenCalledTimes(marks);
    stop();
  });

  it("runs again every period until stopped", async () => {
    refreshPrices.mockResolvedValue({});
    updateHistoryIfDue.mockResolvedValue(null);
    const stop = startPriceJob(5, () => {});
    await vi.advanceTimersByTimeAsync(15 * MINUTE);
    expect(refreshPrices).toHaveBeenCalledTimes(4);
    stop();
    await vi.advanceTimersByTimeAsync(15 * MINUTE);
    expect(refreshPrices).toHaveBeenCalledTimes(4);
  });

  it("leaves the cache alone when stopped while a run is in flight", async () => {
    let finish!: () => void;
    refreshPrices.mockImplementation(() => new Promise<void>((done) => (finish = done)));
    updateHistoryIfDue.mockResolvedValue({ months: 1 });
    const markStale = vi.fn();
    const stop = startPriceJob(15, markStale);
    stop();
    finish();
    await vi.advanceTimersByTimeAsync(0);
    expect(markStale).not.toHaveBeenCalled();
    expect(updateHistoryIfDue).not.toHaveBeenCalled();
  });
});
