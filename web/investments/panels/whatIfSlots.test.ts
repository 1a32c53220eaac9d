import { expect, test } from "vitest";
import { searchedPick, toggleSlot } from "./whatIfSlots";

const pick = (key: string) => ({ key, choice: { kind: "rate" as const, label: key, rate: 0.07, compounding: "yearly" as const } });

test.each([
  ["goes into the first empty slot", [null, null], "nifty", { index: 0, pick: pick("nifty") }],
  ["fills the second when the first is taken", ["nifty", null], "gold", { index: 1, pick: pick("gold") }],
  ["fills an emptied first slot before the second", [null, "gold"], "fd", { index: 0, pick: pick("fd") }],
  ["a third replaces Path C", ["nifty", "gold"], "ppf", { index: 1, pick: pick("ppf") }],
  ["choosing a chosen one again removes it", ["nifty", "gold"], "nifty", { index: 0, pick: null }],
])("a comparison %s", (_, keys, key, move) => {
  expect(toggleSlot(keys, pick(key))).toEqual(move);
});

test("a searched fund is keyed by its label", () => {
  expect(searchedPick({ kind: "mf", code: "1", label: "UTI Nifty 50 Index (Direct)" }).key).toBe("x:UTI Nifty 50 Index (Direct)");
});
