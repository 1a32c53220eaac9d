import { expect, test } from "vitest";
import { foldsByFy, groupByFy } from "./fyGroups";
import { tradingCode } from "./tradingCode";
import { transactionTypeName } from "./transactionTypes";

test.each([
  { typed: "tmpv", code: "TMPV.NS" },
  { typed: "  tmpv \n", code: "TMPV.NS" },
  { typed: "infy.bo", code: "INFY.BO" },
  { typed: "eurinr=x", code: "EURINR=X" },
  { typed: "^nsei", code: "^NSEI" },
  { typed: "   ", code: "" },
])("the trading code typed as $typed is $code", ({ typed, code }) => {
  expect(tradingCode(typed)).toBe(code);
});

test("rows fall into financial years in first-seen order", () => {
  const dates = ["2026-04-01", "2026-03-31", "2025-04-01", "2024-12-01", "2026-05-01"];
  expect(groupByFy(dates, (date) => date)).toEqual([
    { fy: 2026, rows: ["2026-04-01", "2026-05-01"] },
    { fy: 2025, rows: ["2026-03-31", "2025-04-01"] },
    { fy: 2024, rows: ["2024-12-01"] },
  ]);
});

test.each([
  { rows: 12, years: 3, folds: false },
  { rows: 13, years: 1, folds: false },
  { rows: 13, years: 2, folds: true },
  { rows: 20, years: 3, folds: true },
])("$rows rows over $years years fold: $folds", ({ rows, years, folds }) => {
  expect(foldsByFy(rows, years)).toBe(folds);
});

test.each([
  { type: "sip", name: "SIP" },
  { type: "switch_in", name: "Switch in" },
  { type: "split", name: "Split" },
  { type: "dividend_reinvest", name: "Dividend reinvest" },
  { type: "demerger_in", name: "Demerger in" },
])("the type $type is named $name", ({ type, name }) => {
  expect(transactionTypeName(type)).toBe(name);
});
