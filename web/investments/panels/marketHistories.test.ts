import { beforeEach, expect, test, vi } from "vitest";

const history = vi.fn();
vi.mock("../../data", () => ({ api: { history: (symbol: string) => history(symbol), mfHistory: vi.fn(), historyWeekly: vi.fn() } }));

beforeEach(() => {
  vi.resetModules();
  history.mockReset();
});

const nifty = { kind: "symbol", label: "Nifty 50 index", symbol: "^NSEI" } as const;

test("a history is fetched once for the page's life, without points at 0", async () => {
  const { benchmarkHistory } = await import("./marketHistories");
  history.mockResolvedValue([
    { date: "2024-01-31", nav: 0 },
    { date: "2024-02-29", nav: 22000 },
  ]);
  expect(await benchmarkHistory(nifty)).toEqual([{ date: "2024-02-29", value: 22000 }]);
  await benchmarkHistory(nifty);
  expect(history).toHaveBeenCalledTimes(1);
});

test("a failed fetch is dropped, so the next call asks again", async () => {
  const { benchmarkHistory } = await import("./marketHistories");
  history.mockRejectedValueOnce(new Error("offline")).mockResolvedValueOnce([{ date: "2024-02-29", nav: 1 }]);
  await expect(benchmarkHistory(nifty)).rejects.toThrow("offline");
  expect(await benchmarkHistory(nifty)).toEqual([{ date: "2024-02-29", value: 1 }]);
  expect(history).toHaveBeenCalledTimes(2);
});
