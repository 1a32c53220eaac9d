import { describe, expect, test } from "vitest";
import { excludedClasses, growthExcludeAfter, textSettingWrite } from "./settingWrites";

describe("textSettingWrite", () => {
  test.each([
    { case: "unchanged text", stored: "Rao Family", text: "Rao Family", write: null },
    { case: "missing and still empty", stored: undefined, text: "", write: null },
    { case: "null and still empty", stored: null, text: "", write: null },
    { case: "changed", stored: "6", text: "7.5", write: { value: "7.5" } },
    { case: "typed where nothing was stored", stored: undefined, text: "30", write: { value: "30" } },
    { case: "emptied: cleared to the default", stored: "6", text: "", write: { value: null } },
    { case: "written as typed, unchecked", stored: "15", text: " abc ", write: { value: " abc " } },
  ])("$case", ({ stored, text, write }) => {
    expect(textSettingWrite(stored, text)).toEqual(write);
  });
});

describe("growth_exclude", () => {
  test.each([
    { case: "the first class left out", stored: null, key: "real_estate", counted: false, after: "real_estate" },
    { case: "another joins the end", stored: "real_estate", key: "cash", counted: false, after: "real_estate,cash" },
    { case: "one switched back on", stored: "real_estate,cash", key: "real_estate", counted: true, after: "cash" },
    { case: "the last switched back on: NULL, not an empty text", stored: "cash", key: "cash", counted: true, after: null },
    { case: "a class already out is not listed twice", stored: "gold", key: "gold", counted: false, after: "gold" },
    { case: "stray spaces and empty items are dropped", stored: " real_estate, ,gold", key: "cash", counted: false, after: "real_estate,gold,cash" },
  ])("$case", ({ stored, key, counted, after }) => {
    expect(growthExcludeAfter(stored, key, counted)).toBe(after);
  });

  test("reads the stored list in order", () => {
    expect(excludedClasses("gold, real_estate")).toEqual(["gold", "real_estate"]);
    expect(excludedClasses(undefined)).toEqual([]);
  });
});
