import { describe, expect, test } from "vitest";
import { goldOverrideRule, goldPremiumRule, REFRESH_MINUTES, refreshMinutesRule, schemeRateRule } from "./settingRules";
import { mergeSetting } from "../data";
import { excludedClasses, growthExcludeAfter, growthExcludeSetting, settingTextOf, textSettingWrite, withSetting } from "./settingWrites";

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

describe("a setting that holds a figure", () => {
  test.each([
    { rule: goldOverrideRule, text: "7,450.50", stored: "7450.5" },
    { rule: goldOverrideRule, text: "", stored: "" },
    { rule: goldPremiumRule, text: "0", stored: "0" },
    { rule: schemeRateRule, text: "7.1", stored: "7.1" },
    // Written as the plain digits the price job reads.
    { rule: refreshMinutesRule, text: "30", stored: "30" },
    { rule: refreshMinutesRule, text: " 1,000 ", stored: "1000" },
    { rule: refreshMinutesRule, text: "1", stored: "1" },
    { rule: refreshMinutesRule, text: "1440", stored: "1440" },
    { rule: refreshMinutesRule, text: "", stored: "" },
  ])("'$text' is written as '$stored'", ({ rule, text, stored }) => {
    expect(rule.check(text)).toBeNull();
    expect(settingTextOf(text, rule)).toBe(stored);
  });

  test.each([
    { rule: goldOverrideRule, text: "1e12", refusal: "Enter a price, like 1,234.50" },
    { rule: goldOverrideRule, text: "1000000000000", refusal: "Enter a price of at most ₹10,000 crore" },
    { rule: goldOverrideRule, text: "0", refusal: "Enter a price above ₹0" },
    { rule: goldOverrideRule, text: "-7000", refusal: "Enter a price above ₹0" },
    { rule: goldPremiumRule, text: "-6", refusal: "Enter a rate of 0% or more" },
    { rule: goldPremiumRule, text: "60", refusal: "Enter a rate of at most 50%" },
    { rule: schemeRateRule, text: "0", refusal: "Enter a rate above 0%" },
    { rule: schemeRateRule, text: "abc", refusal: "Enter a rate in percent, like 7.1" },
    ...["abc", "-5", "0", "0.001", "7.5", "1441", "1e2", "15L", "0x10"].map((text) => ({ rule: refreshMinutesRule, text, refusal: REFRESH_MINUTES })),
  ])("'$text' is refused: $refusal", ({ rule, text, refusal }) => {
    expect(rule.check(text)).toBe(refusal);
    expect(() => settingTextOf(text, rule)).toThrow();
  });

  test("a field without a rule writes its text as typed", () => expect(settingTextOf(" Rao Family ")).toBe(" Rao Family "));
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

describe("a class switched in a window that read the list before another window's switch", () => {
  // Window A left out real estate after window B read "gold".
  const [opened, stored] = ["gold", "gold,real_estate"];
  test.each([
    { case: "another class left out joins A's", key: "cash", counted: false, merged: "gold,real_estate,cash" },
    { case: "a class switched back on leaves A's in place", key: "gold", counted: true, merged: "real_estate" },
    { case: "a switch that changes nothing writes nothing", key: "gold", counted: false, merged: stored },
  ])("$case", ({ key, counted, merged }) => {
    expect(mergeSetting(growthExcludeSetting, stored, opened, growthExcludeAfter(opened, key, counted))).toBe(merged);
  });

  test("the last class switched back on clears the setting", () => {
    expect(mergeSetting(growthExcludeSetting, "gold", "gold", growthExcludeAfter("gold", "gold", true))).toBeNull();
  });

  test("the class A switched off, switched off again by B, is left as it is", () => {
    expect(mergeSetting(growthExcludeSetting, stored, opened, growthExcludeAfter(opened, "real_estate", false))).toBe(stored);
  });
});

describe("the page's copy after a write", () => {
  test("a written setting is known at once; a cleared one is left out, as allSettings leaves it", () => {
    expect(withSetting({ a: "1" }, "b", "2")).toEqual({ a: "1", b: "2" });
    expect(withSetting({ a: "1", b: "2" }, "b", null)).toEqual({ a: "1" });
  });
});
