import { describe, expect, test } from "vitest";
import { txn as transaction } from "../../finance/portfolio/testing/portfolioData";
import type { Transaction } from "../../data";
import { cashDividends, dividendCorrection, dividendOrigin } from "./dividendRows";

const txn = (date: string, type: string, units: number, paise: number, extra: Partial<Transaction> = {}): Transaction =>
  transaction(1, 1, date, units, null, { type, amount_minor: paise, ...extra });

const buy = txn("2023-05-02", "buy", 50, 10_000_000);
const yahoo = txn("2024-08-01", "dividend", 0, -100_000, { source: "yahoo-dividend", note: "Before TDS", price: 20 });
const typed = txn("2024-02-01", "dividend", 0, -50_000, { note: "bank credit" });
const txns = [buy, typed, yahoo, txn("2024-09-01", "bonus", 10, 0)];

test("only cash dividends, newest first", () => {
  expect(cashDividends(txns).map((t) => t.date)).toEqual(["2024-08-01", "2024-02-01"]);
});

test.each([
  [{ source: "yahoo-dividend", note: "Before TDS" }, "before TDS"],
  [{ source: "yahoo-dividend", note: "Edited for 50 units" }, "edited"],
  [{ source: "cas", note: null }, "from CAS"],
  [{ source: "manual", note: null }, "entered by you"],
])("origin of %o is %s", (t, text) => {
  expect(dividendOrigin(t)).toBe(text);
});

describe("dividendCorrection", () => {
  test.each([
    ["nothing typed", null],
    ["zero", 0],
    ["a negative amount", -5],
    ["the same paise", 1000.004],
  ])("%s stores nothing", (_, typedAmount) => {
    expect(dividendCorrection(yahoo, typedAmount, txns)).toBeNull();
  });

  test("a synced dividend corrected to 900 is noted with the units held then", () => {
    expect(dividendCorrection(yahoo, 900, txns)).toEqual({ amount: 900, note: "Edited for 50 units" });
  });

  test("a dividend the user entered keeps its note", () => {
    expect(dividendCorrection(typed, 450, txns)).toEqual({ amount: 450, note: "bank credit" });
  });
});
