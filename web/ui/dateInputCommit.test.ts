import { describe, expect, it } from "vitest";
import { commitDateText } from "./dateInputCommit";

describe("commitDateText", () => {
  it.each([
    ["empty", "  ", "dd/mm/yyyy", undefined, undefined, { kind: "date", iso: "", text: "" }],
    ["a real date", "5/1/24", "dd/mm/yyyy", undefined, undefined, { kind: "date", iso: "2024-01-05", text: "05/01/2024" }],
    ["month first", "5/1/24", "mm/dd/yyyy", undefined, undefined, { kind: "date", iso: "2024-05-01", text: "05/01/2024" }],
    ["no such day", "31/02/2024", "dd/mm/yyyy", undefined, undefined, { kind: "error", error: "Use DD/MM/YYYY" }],
    ["words", "soon", "dd-mmm-yyyy", undefined, undefined, { kind: "error", error: "Use DD-Mon-YYYY" }],
    ["before min", "01/01/2024", "dd/mm/yyyy", "2024-02-01", undefined, { kind: "error", error: "On or after 01/02/2024" }],
    ["after max", "2024-03-01", "yyyy-mm-dd", undefined, "2024-02-29", { kind: "error", error: "On or before 2024-02-29" }],
    ["on the bounds", "29 Feb 2024", "dd-mmm-yyyy", "2024-02-29", "2024-02-29", { kind: "date", iso: "2024-02-29", text: "29-Feb-2024" }],
  ] as const)("%s", (_, text, format, min, max, expected) => {
    expect(commitDateText(text, format, { min, max })).toEqual(expected);
  });

  it.each([
    ["the screen's sentence before min", "01/01/2020", { minMessage: "Pick a date after the loan started" }, "Pick a date after the loan started"],
    ["the screen's sentence after max", "15/12/2030", { maxMessage: "Not after today" }, "Not after today"],
    ["the screen's own check within the bounds", "01/03/2024", { check: (iso: string) => (iso === "2024-03-01" ? "A change is already recorded on that day" : null) }, "A change is already recorded on that day"],
    ["the format before any bound", "32/13/2026", { minMessage: "never shown" }, "Use DD/MM/YYYY"],
  ])("%s", (_, text, sentences, error) => {
    expect(commitDateText(text, "dd/mm/yyyy", { min: "2024-02-01", max: "2024-12-31", ...sentences })).toEqual({ kind: "error", error });
  });
});
