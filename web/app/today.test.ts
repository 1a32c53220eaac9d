// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { watchLocalDate } from "./today";

const at = (local: string) => new Date(local);

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("watchLocalDate", () => {
  it.each<[string, string, number, string[]]>([
    ["nothing before midnight", "2026-03-09T23:59:00", 59_000, []],
    ["the new date just past midnight", "2026-03-09T23:59:00", 60_100, ["2026-03-10"]],
    ["each midnight once", "2026-03-09T23:59:00", 24 * 3_600_000 + 60_100, ["2026-03-10", "2026-03-11"]],
    ["the end of a month and a year", "2026-12-31T23:59:59", 1_100, ["2027-01-01"]],
  ])("tells %s", async (_, start, elapsed, expected) => {
    vi.setSystemTime(at(start));
    const seen: string[] = [];
    const stop = watchLocalDate((date) => seen.push(date));
    await vi.advanceTimersByTimeAsync(elapsed);
    stop();
    expect(seen).toEqual(expected);
  });

  it("catches a clock set past midnight within a minute", async () => {
    vi.setSystemTime(at("2026-03-09T10:00:00"));
    const seen: string[] = [];
    const stop = watchLocalDate((date) => seen.push(date));
    vi.setSystemTime(at("2026-03-10T00:00:05"));
    await vi.advanceTimersByTimeAsync(60_000);
    stop();
    expect(seen).toEqual(["2026-03-10"]);
  });

  it("tells nothing once stopped", async () => {
    vi.setSystemTime(at("2026-03-09T23:59:00"));
    const seen: string[] = [];
    watchLocalDate((date) => seen.push(date))();
    await vi.advanceTimersByTimeAsync(120_000);
    expect(seen).toEqual([]);
  });
});
