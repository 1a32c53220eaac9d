import { describe, expect, it } from "vitest";
import { CHANGED_ELSEWHERE, changedPaths, mergeEdit } from "./mergeEdit";

// A loan as the dialog read it, and as another window left it since.
const opened = { name: "SBI home loan", is_closed: 0, data: { principal: 5_000_000, rate: 8.5, disbursed_on: "2020-01-20", prepayments: [] } };
const stored = {
  name: "SBI home loan",
  is_closed: 1,
  data: { principal: 5_000_000, rate: 8.5, disbursed_on: "2020-01-20", prepayments: [{ date: "2024-03-01", amount: 200_000 }], closed: { date: "2024-04-01" } },
};
// What the form saves: it does not show `disbursed_on`, and writes a blank TDS as 0.
const form = (rate: number, name = "SBI home loan") => ({ name, is_closed: 0, data: { principal: 5_000_000, rate, tds: 0, prepayments: [] } });

describe("an edit laid onto the stored row", () => {
  it.each([
    {
      name: "an unchanged save changes nothing, whatever the form reads differently from the row",
      before: form(8.5),
      after: form(8.5),
      merged: stored,
      fields: [],
    },
    {
      name: "a changed key is applied in its place; hidden keys and the other window's changes stay",
      before: form(8.5),
      after: form(7.9),
      merged: { ...stored, data: { ...stored.data, rate: 7.9 } },
      fields: ["data"],
    },
    {
      name: "a renamed row keeps the other window's closing and data",
      before: form(8.5),
      after: form(8.5, "Home loan"),
      merged: { ...stored, name: "Home loan" },
      fields: ["name"],
    },
    {
      name: "a key the form stops writing is removed, and a new one goes last",
      before: { data: { principal: 5_000_000, rate: 8.5, disbursed_on: "2020-01-20" } },
      after: { data: { principal: 5_000_000, rate: 8.5, note: "top-up" } },
      merged: { ...stored, data: { principal: 5_000_000, rate: 8.5, prepayments: stored.data.prepayments, closed: stored.data.closed, note: "top-up" } },
      fields: ["data"],
    },
  ])("$name", ({ before, after, merged, fields }) => {
    const edit = mergeEdit(stored, opened, before, after);
    expect(edit.fields).toEqual(fields);
    expect(JSON.stringify(edit.merged)).toBe(JSON.stringify(merged));
  });

  it.each([
    { name: "the other window changed the same key", before: { is_closed: 0 }, after: { is_closed: 1 } },
    { name: "the other window added to a list the user changed", before: { data: { prepayments: [] } }, after: { data: { prepayments: [{ date: "2024-05-01" }] } } },
    { name: "the whole row is gone (every key differs from what was read)", before: form(8.5), after: form(7.9), storedRow: {} },
  ])("refuses when $name, changing nothing", ({ before, after, storedRow }) => {
    const row = storedRow ?? stored;
    const copy = structuredClone(row);
    expect(() => mergeEdit(row, opened, before, after)).toThrow(CHANGED_ELSEWHERE);
    expect(row).toEqual(copy);
  });
});

describe("the places an edit changes", () => {
  it.each([
    { before: { a: 1, b: { c: 1, d: 2 } }, after: { b: { d: 2, c: 1 }, a: 1 }, paths: [] },
    { before: { b: { c: 1 } }, after: { b: { c: 2 } }, paths: [["b", "c"]] },
    { before: { l: [1, 2] }, after: { l: [2, 1] }, paths: [["l"]] },
    { before: { a: 1, gone: undefined }, after: { a: 1 }, paths: [] },
    { before: { a: null }, after: { a: 0 }, paths: [["a"]] },
    { before: { o: { x: 1 } }, after: { o: "x" }, paths: [["o"]] },
  ])("$before → $after", ({ before, after, paths }) => {
    expect(changedPaths(before, after)).toEqual(paths);
  });
});
