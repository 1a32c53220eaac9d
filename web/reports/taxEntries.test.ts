import { describe, expect, test } from "vitest";
import { CHANGED_ELSEWHERE, mergeSetting } from "../data";
import { deductionRule, elssPurchases, entriesFor, entryChange, houseSetOff, taxEntrySetting, withEntry } from "./taxEntries";

describe("typed tax amounts", () => {
  test.each([
    { text: "1.5L", change: 150_000 },
    { text: "45,000", change: 45_000 },
    { text: "0", change: 0 },
    { text: "  ", change: "remove" },
  ])("'$text' saves $change", ({ text, change }) => expect(entryChange(text)).toBe(change));

  test.each([
    { text: "about ten", refusal: "Enter an amount, like 25,000 or 1.5L" },
    { text: "-50000", refusal: "Enter ₹0 or more" },
    { text: "1e12", refusal: "Enter an amount, like 25,000 or 1.5L" },
    { text: "10001 cr", refusal: "Enter at most ₹10,000 crore" },
  ])("'$text' is refused and saves nothing", ({ text, refusal }) => {
    expect(deductionRule.check(text)).toBe(refusal);
    expect(() => entryChange(text)).toThrow();
  });

  test("setting and clearing an item keeps the other members and years", () => {
    const start = JSON.stringify({ "2:2025": { "d80:parents": 20_000 } });
    const set = withEntry(start, 1, 2025, "c80:other", 150_000);
    expect(JSON.parse(set)).toEqual({ "2:2025": { "d80:parents": 20_000 }, "1:2025": { "c80:other": 150_000 } });
    expect(entriesFor(set, 1, 2025)).toEqual({ "c80:other": 150_000 });
    expect(JSON.parse(withEntry(set, 1, 2025, "c80:other", "remove"))).toEqual({ "2:2025": { "d80:parents": 20_000 } });
  });

  test.each([
    { text: null, entries: {} },
    { text: "not json", entries: {} },
    { text: '{"1:2025":{"a":"12,000","b":"x","c":0}}', entries: { a: 12_000, c: 0 } },
    { text: '{"1:2025":5}', entries: {} },
  ])("reading $text", ({ text, entries }) => expect(entriesFor(text, 1, 2025)).toEqual(entries));
});

describe("a deduction saved from a window that read the amounts before another window's save", () => {
  const text = (value: object) => JSON.stringify(value);
  // Window A saved ₹50,000 of 80C for member 1 after window B read the amounts.
  const opened = text({ "2:2025": { "d80:parents": 20_000 } });
  const stored = text({ "2:2025": { "d80:parents": 20_000 }, "1:2025": { "c80:ppf": 50_000 } });
  test.each([
    {
      case: "another item of the same member and year joins A's",
      change: withEntry(opened, 1, 2025, "d80:self", 25_000),
      merged: { "2:2025": { "d80:parents": 20_000 }, "1:2025": { "c80:ppf": 50_000, "d80:self": 25_000 } },
    },
    {
      case: "an item of another member's year changes beside A's",
      change: withEntry(opened, 2, 2025, "d80:parents", 30_000),
      merged: { "2:2025": { "d80:parents": 30_000 }, "1:2025": { "c80:ppf": 50_000 } },
    },
    {
      case: "an item cleared empties only its own member and year",
      change: withEntry(opened, 2, 2025, "d80:parents", "remove"),
      merged: { "1:2025": { "c80:ppf": 50_000 } },
    },
    {
      case: "a value that is not a member's amounts is kept as stored",
      change: withEntry(opened, 3, 2024, "c80:elss", 10_000),
      stored: text({ "2:2025": { "d80:parents": 20_000 }, "9:2020": 5 }),
      merged: { "2:2025": { "d80:parents": 20_000 }, "9:2020": 5, "3:2024": { "c80:elss": 10_000 } },
    },
  ])("$case", ({ change, merged, ...row }) => {
    expect(JSON.parse(mergeSetting(taxEntrySetting, row.stored ?? stored, opened, change)!)).toEqual(merged);
  });

  test("the same item changed in both windows is refused, not written over", () => {
    expect(() => mergeSetting(taxEntrySetting, stored, opened, withEntry(opened, 1, 2025, "c80:ppf", 60_000))).toThrow(CHANGED_ELSEWHERE);
  });

  test("a save that changes no item gives the stored text back untouched", () => {
    const spaced = '{"1:2025": {"c80:ppf": 50000}}';
    expect(mergeSetting(taxEntrySetting, spaced, spaced, withEntry(spaced, 1, 2025, "c80:ppf", 50_000))).toBe(spaced);
  });
});

describe("ELSS purchases", () => {
  const funds = [
    { id: 1, name: "Mirae Asset ELSS Tax Saver Fund - Direct Plan - Growth", mf_category: "Equity Scheme - ELSS" },
    { id: 2, name: "Axis Taxsaver Fund - Direct", mf_category: null },
    { id: 3, name: "Parag Parikh Flexi Cap Fund - Direct", mf_category: "Equity Scheme - Flexi Cap Fund" },
  ];
  const txn = (instrument_id: number, parts: Partial<{ member_id: number; type: string; units: number; amount_minor: number }> = {}) => ({
    member_id: 1,
    instrument_id,
    date: "2025-06-10",
    units: 10,
    amount_minor: 500_000,
    ...parts,
  });

  test("tax-saving funds by category or name, the member's buys only", () => {
    const purchases = elssPurchases(
      [txn(1), txn(2), txn(3), txn(1, { member_id: 2 }), txn(1, { units: -5, amount_minor: -200_000 }), txn(1, { units: 0, amount_minor: 10_000 }), txn(2, { type: "merger_in" }), txn(1, { type: "transmission_in" })],
      funds,
      1,
    );
    expect(purchases).toEqual([
      { date: "2025-06-10", amount: 5000, name: "Mirae Asset ELSS Tax Saver Fund" },
      { date: "2025-06-10", amount: 5000, name: "Axis Taxsaver Fund" },
    ]);
  });
});

test.each([
  { loss: 150_000, setOff: 150_000 },
  { loss: 350_000, setOff: 200_000 },
])("a house-property loss of $loss sets off $setOff", ({ loss, setOff }) => expect(houseSetOff(loss)).toBe(setOff));
