import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { IDLE_CHECK_MS, startIdleLock } from "./idleLock";

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date("2026-03-10T09:00:00Z"));
});
afterEach(() => vi.useRealTimers());

const MINUTE = 60_000;

describe("startIdleLock", () => {
  it("locks on the first check after the limit, not before", () => {
    const lock = vi.fn();
    const stop = startIdleLock(10, lock, new EventTarget());
    vi.advanceTimersByTime(10 * MINUTE);
    expect(lock).not.toHaveBeenCalled(); // exactly the limit is not more than it
    vi.advanceTimersByTime(IDLE_CHECK_MS);
    expect(lock).toHaveBeenCalledTimes(1);
    stop();
  });

  it("counts from the last activity", () => {
    const lock = vi.fn();
    const source = new EventTarget();
    const stop = startIdleLock(1, lock, source);
    vi.advanceTimersByTime(45_000);
    source.dispatchEvent(new Event("keydown"));
    vi.advanceTimersByTime(MINUTE);
    expect(lock).not.toHaveBeenCalled();
    vi.advanceTimersByTime(IDLE_CHECK_MS);
    expect(lock).toHaveBeenCalledTimes(1);
    stop();
  });

  it.each(["mousemove", "mousedown", "wheel", "keydown"])("%s counts as activity", (name) => {
    const lock = vi.fn();
    const source = new EventTarget();
    const stop = startIdleLock(1, lock, source);
    for (let i = 0; i < 8; i += 1) {
      vi.advanceTimersByTime(IDLE_CHECK_MS);
      source.dispatchEvent(new Event(name));
    }
    expect(lock).not.toHaveBeenCalled();
    stop();
  });

  it.each([0, -1, Number.NaN])("%d minutes never locks", (minutes) => {
    const lock = vi.fn();
    const stop = startIdleLock(minutes, lock, new EventTarget());
    vi.advanceTimersByTime(24 * 60 * MINUTE);
    expect(lock).not.toHaveBeenCalled();
    stop();
  });

  it("asks again at each later check while still idle, and nothing after the stop", () => {
    const lock = vi.fn();
    const source = new EventTarget();
    const stop = startIdleLock(1, lock, source);
    vi.advanceTimersByTime(MINUTE + 3 * IDLE_CHECK_MS);
    expect(lock).toHaveBeenCalledTimes(3);
    stop();
    vi.advanceTimersByTime(10 * MINUTE);
    expect(lock).toHaveBeenCalledTimes(3);
  });
});
