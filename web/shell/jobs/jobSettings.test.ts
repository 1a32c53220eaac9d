import { describe, expect, it } from "vitest";
import { autolockMinutes, refreshPeriodMinutes } from "./jobSettings";

describe("refreshPeriodMinutes", () => {
  it.each<[string | null, number]>([
    [null, 15],
    ["", 15],
    ["  ", 15],
    ["0", 15],
    ["-5", 15],
    ["soon", 15],
    ["5", 5],
    ["30", 30],
  ])("%j gives %d minutes", (value, minutes) => {
    expect(refreshPeriodMinutes(value)).toBe(minutes);
  });
});

describe("autolockMinutes", () => {
  it.each<[string | null, number]>([
    [null, 10],
    ["", 0],
    ["0", 0],
    ["5", 5],
    ["30", 30],
  ])("%j gives %d minutes", (value, minutes) => {
    expect(autolockMinutes(value)).toBe(minutes);
  });

  it("reads a non-number as not a number, which never locks", () => {
    expect(autolockMinutes("never")).toBeNaN();
  });
});
