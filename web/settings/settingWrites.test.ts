import { describe, expect, test } from "vitest";
import { excludedClasses, growthExcludeAfter, keepEdits, textSettingWrite, withSetting } from "./settingWrites";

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

describe("the page's copy when the settings load again", () => {
  test.each<{ case: string; draft: Record<string, string>; loaded: Record<string, string>; kept: string[]; copy: Record<string, string> }>([
    { case: "an untouched field follows the ledger", draft: { a: "1" }, loaded: { a: "2" }, kept: [], copy: { a: "2" } },
    { case: "a field being typed in keeps its text", draft: { a: "1", b: "typing" }, loaded: { a: "2" }, kept: ["b"], copy: { a: "2", b: "typing" } },
    { case: "a cleared setting leaves an untouched field empty", draft: { a: "1" }, loaded: {}, kept: [], copy: {} },
    { case: "a field emptied but not yet left stays empty", draft: { a: "" }, loaded: { a: "1" }, kept: ["a"], copy: { a: "" } },
    // The copy read after "8" was written arrives while its clearing is on its way.
    { case: "a clear on its way is not undone by the copy before it", draft: { gold: "" }, loaded: { gold: "8" }, kept: ["gold"], copy: { gold: "" } },
    { case: "a text put back to the stored one is kept as typed", draft: { a: "1" }, loaded: { a: "2" }, kept: ["a"], copy: { a: "1" } },
  ])("$case", ({ draft, loaded, kept, copy }) => {
    expect(keepEdits(draft, loaded, new Set(kept))).toEqual(copy);
  });

  test("a written setting is known at once; a cleared one is left out, as allSettings leaves it", () => {
    expect(withSetting({ a: "1" }, "b", "2")).toEqual({ a: "1", b: "2" });
    expect(withSetting({ a: "1", b: "2" }, "b", null)).toEqual({ a: "1" });
  });
});
