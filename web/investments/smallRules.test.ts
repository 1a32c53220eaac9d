import { expect, test } from "vitest";
import { foldsByFy, groupByFy } from "./fyGroups";
import { parseHoldingKey } from "./holdingKey";
import { tradingCode } from "./tradingCode";
import { transactionTypeName } from "./transactionTypes";
import { transactionYear } from "./transactionYear";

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

test("a folded year sums its units and net money and prices its purchases", () => {
  const rows = [
    { type: "sip", units: 10, amount_minor: 100_000 },
    { type: "buy", units: 30, amount_minor: 300_000 },
    { type: "sell", units: -15, amount_minor: -250_000 },
    { type: "dividend", units: 0, amount_minor: -5_000 },
    { type: "bonus", units: 5, amount_minor: 0 },
    { type: "sip", units: 5, amount_minor: 50_000 },
  ];
  expect(transactionYear(rows)).toEqual({ count: 6, types: ["SIP", "Buy", "Sell", "Dividend", "Bonus"], units: 35, avgPrice: 100, net: 1950 });
  expect(transactionYear([{ type: "sell", units: -1, amount_minor: -100 }]).avgPrice).toBeNull();
});

test.each([
  { key: "12-3", expected: { instrumentId: 12, memberId: 3 } },
  { key: "12", expected: null },
  { key: "12-3-4", expected: null },
  { key: "a-b", expected: null },
  { key: "-3", expected: null },
])("the holding key $key", ({ key, expected }) => {
  expect(parseHoldingKey(key)).toEqual(expected);
});
