import { describe, expect, test } from "vitest";
import {
  casResultLine,
  contributionsCountText,
  fdImportButton,
  fdResultLine,
  hintOrder,
  importedOn,
  instalmentsConfirmedLine,
  leftOutHeading,
  leftOutLine,
  missingColumnsLine,
  npsNewnessText,
  pickerTitle,
  shortFundName,
} from "./importTexts";

describe("picker and hints", () => {
  test.each([
    [null, null, "Choose or drop a statement"],
    [null, "nps", "Choose or drop your NPS statement"],
    [null, "fd", "Choose or drop your bank's FD list"],
    ["cas.pdf", "fd", "cas.pdf"],
  ] as const)("title for file %s with ?for=%s", (file, importFor, title) => {
    expect(pickerTitle(file, importFor)).toBe(title);
  });
  test.each([
    [null, ["cas", "depository", "nps", "fd"]],
    ["nps", ["nps", "cas", "depository", "fd"]],
    ["fd", ["fd", "cas", "depository", "nps"]],
  ] as const)("hints for ?for=%s", (importFor, order) => {
    expect(hintOrder(importFor)).toEqual(order);
  });
});

test.each([
  [{ inserted: 12, skipped: 0 }, "12 new transactions."],
  [{ inserted: 0, skipped: 9 }, "0 new transactions, 9 already in your ledger."],
])("casResultLine(%o)", (summary, line) => {
  expect(casResultLine(summary)).toBe(line);
});

test.each([
  ["Axis Bluechip Fund - Direct Plan - Growth", "Axis Bluechip Fund"],
  ["HDFC Flexi Cap Fund - regular plan - growth option", "HDFC Flexi Cap Fund"],
  ["Parag Parikh Flexi Cap Fund - Growth", "Parag Parikh Flexi Cap Fund"],
  ["Nippon India ETF Nifty BeES", "Nippon India ETF Nifty BeES"],
])("shortFundName(%s)", (name, short) => {
  expect(shortFundName(name)).toBe(short);
});

test.each([
  [3, 3, "All new."],
  [3, 1, "1 new, the rest already imported."],
  [3, 0, "All already imported."],
])("npsNewnessText(%i, %i)", (total, added, text) => {
  expect(npsNewnessText(total, added)).toBe(text);
});

test.each([
  [{ created: 2, renewed: 1, updated: 0 }, "2 added · 1 renewed."],
  [{ created: 0, renewed: 0, updated: 3 }, "3 updated."],
  [{ created: 0, renewed: 0, updated: 0 }, "Nothing changed."],
])("fdResultLine(%o)", (counts, line) => {
  expect(fdResultLine(counts)).toBe(line);
});

test("counted words", () => {
  expect([instalmentsConfirmedLine(1), instalmentsConfirmedLine(2)]).toEqual([
    "1 expected instalment confirmed and replaced by the statement's entries.",
    "2 expected instalments confirmed and replaced by the statement's entries.",
  ]);
  expect([contributionsCountText(1), contributionsCountText(4)]).toEqual(["1 contribution in this period", "4 contributions in this period"]);
  expect([fdImportButton(1), fdImportButton(0), leftOutHeading(1), leftOutHeading(3)]).toEqual(["Import 1 deposit", "Import 0 deposits", "1 row left out", "3 rows left out"]);
  expect(leftOutLine({ line: 8, text: "x".repeat(130), why: "no amount" })).toBe(`Row 9, no amount:${"x".repeat(120)}`);
  expect(missingColumnsLine(["Opened on", "Matures on"])).toBe("Pick the column for opened on, matures on to read the deposits.");
});

// The database stamps imports in UTC; the list shows the day on this
// computer's calendar, so an import made just after midnight in India is not
// listed under the day before.
const importDays: Record<string, [string, string][]> = {
  "Asia/Kolkata": [
    ["2024-03-14 19:00:00", "15 Mar 2024"],
    ["2024-03-14 18:29:59", "14 Mar 2024"],
  ],
  "America/New_York": [
    ["2024-03-14 19:00:00", "14 Mar 2024"],
    ["2024-03-15 03:00:00", "14 Mar 2024"],
  ],
};
test.each([...(importDays[process.env.TZ ?? ""] ?? []), ["not a time", "—"]])("importedOn(%s) in the computer's zone", (stamp, day) => {
  expect(importedOn(stamp)).toBe(day);
});
