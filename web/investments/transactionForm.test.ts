import { describe, expect, test } from "vitest";
import type { Transaction } from "../data";
import { editToSave, emptyAmountRefusal, sipDay, sipPlanToSave, startDraft, transactionToSave, type TransactionDraft, unitsFromAmount } from "./transactionForm";

const row = (fields: Partial<Transaction>): Transaction => ({
  id: 1,
  instrument_id: 1,
  member_id: 1,
  folio: null,
  date: "2025-05-02",
  type: "buy",
  units: 10,
  price: 150,
  amount_minor: 150_000,
  note: null,
  source: "manual",
  source_ref: null,
  acquired: null,
  ...fields,
});

describe("start values", () => {
  test("a new row starts as a purchase today at the last price", () => {
    expect(startDraft(null, 123.45, "2026-06-01")).toEqual({ type: "buy", date: "2026-06-01", units: "", price: "123.45", amount: "", folio: "" });
  });
  test.each([
    { name: "an amount equal to units × price is left to be worked out", fields: {}, expected: { type: "buy", units: "10", price: "150", amount: "" } },
    { name: "within a paisa is still worked out", fields: { amount_minor: 150_001 }, expected: { amount: "" } },
    { name: "an amount with charges stays", fields: { amount_minor: 150_500 }, expected: { amount: "1505" } },
    { name: "a sale shows its units and amount without sign", fields: { type: "sell", units: -5, price: 160, amount_minor: -85_000 }, expected: { type: "sell", units: "5", amount: "850" } },
    { name: "a zero amount is empty", fields: { type: "bonus", units: 10, price: null, amount_minor: 0 }, expected: { type: "bonus", amount: "" } },
    { name: "a split keeps its type", fields: { type: "split", units: 10, price: null, amount_minor: 0 }, expected: { type: "split", units: "10", price: "", amount: "" } },
    { name: "a demerger out keeps its type and figures", fields: { type: "demerger_out", units: 0, price: 0.35, amount_minor: -70_000 }, expected: { type: "demerger_out", units: "", price: "0.35", amount: "700" } },
  ] as const)("$name", ({ fields, expected }) => {
    expect(startDraft(row(fields), 999, "2026-06-01")).toMatchObject(expected);
  });
});

describe("what a transaction saves", () => {
  const draft = (fields: Partial<TransactionDraft>): TransactionDraft => ({ type: "buy", date: "2026-05-04", units: "", price: "", amount: "", folio: "", ...fields });
  test.each([
    { name: "a purchase from units and price", draft: { units: "10", price: "150" }, fields: { type: "buy", units: 10, price: 150, amount: 1500 } },
    { name: "a purchase from units and amount", draft: { units: "8", amount: "1,000" }, fields: { units: 8, price: 125, amount: 1000 } },
    { name: "a sale is money received", draft: { type: "sell", units: "5", amount: "800" }, fields: { type: "sell", units: -5, price: 160, amount: -800 } },
    { name: "a switch out is signed like a sale", draft: { type: "switch_out", units: "2", price: "50" }, fields: { units: -2, price: 50, amount: -100 } },
    { name: "a dividend: no units, no price, money received", draft: { type: "dividend", units: "3", price: "12", amount: "250" }, fields: { type: "dividend", units: 0, price: null, amount: -250 } },
    { name: "a bonus costs nothing", draft: { type: "bonus", units: "10", price: "99", amount: "500" }, fields: { type: "bonus", units: 10, price: null, amount: 0 } },
    { name: "a SIP instalment adds units", draft: { type: "sip", units: "3.5", amount: "5000" }, fields: { units: 3.5, amount: 5000 } },
    { name: "the folio is trimmed, empty is none", draft: { units: "1", price: "1", folio: "  " }, fields: { folio: null } },
  ] as const)("$name", ({ draft: typed, fields }) => {
    const outcome = transactionToSave(draft(typed), true);
    expect(outcome.ok && outcome.fields).toMatchObject(fields);
  });
  test.each([
    { name: "a sale's price comes from its amount", draft: { type: "sell", units: "5", price: "1709.65", amount: "800" }, fields: { units: -5, price: 160, amount: -800 } },
    { name: "without an amount the price left in the field works it out", draft: { units: "2", price: "150" }, fields: { units: 2, price: 150, amount: 300 } },
  ] as const)("a price the user did not type: $name", ({ draft: typed, fields }) => {
    const outcome = transactionToSave(draft(typed), false);
    expect(outcome.ok && outcome.fields).toMatchObject(fields);
  });
  test.each([
    { name: "a purchase without units", draft: { amount: "100" }, error: "Enter the number of units" },
    { name: "a sale of zero units", draft: { type: "sell", units: "0", amount: "100" }, error: "Enter the number of units" },
    { name: "a purchase without amount or price", draft: { units: "5" }, error: "Enter the amount or the price per unit" },
    { name: "a dividend without an amount", draft: { type: "dividend" }, error: "Enter the amount or the price per unit" },
    { name: "a purchase for a negative amount", draft: { units: "10", amount: "-500" }, error: "Enter an amount above ₹0" },
    { name: "an amount that is not a number", draft: { units: "10", amount: "abc" }, error: "Enter an amount, like 25,000 or 1.5L" },
    { name: "units past what a row holds", draft: { units: "1000000000000", amount: "100000000000000" }, error: "Enter at most 100 crore units" },
    { name: "an amount past what the ledger holds exactly", draft: { units: "1000", amount: "100000000000000" }, error: "Enter at most ₹10,000 crore" },
    { name: "units × price past the money bound", draft: { units: "100,00,000", price: "1,00,000" }, error: "Enter at most ₹10,000 crore" },
    { name: "a negative price", draft: { units: "10", price: "-50" }, error: "Enter a price above ₹0" },
    { name: "an emptied date", draft: { date: "", units: "10", price: "50" }, error: "Enter the date" },
  ] as const)("refuses $name", ({ draft: typed, error }) => {
    expect(transactionToSave(draft(typed), true)).toEqual({ ok: false, error });
  });
});

describe("an edited row changes only what the user changed", () => {
  const cases = [
    { name: "a split", stored: { type: "split", units: 10, price: null, amount_minor: 0 } },
    { name: "a bonus", stored: { type: "bonus", units: 4, price: null, amount_minor: 0 } },
    { name: "a demerger out (its price is the cost share)", stored: { type: "demerger_out", units: 0, price: 0.35, amount_minor: -70_012 } },
    { name: "a demerger in", stored: { type: "demerger_in", units: 12, price: 41.6667, amount_minor: 50_000 } },
    { name: "a purchase with charges", stored: { type: "buy", units: 10, price: 150, amount_minor: 150_523 } },
    { name: "a purchase at a price that is not amount ÷ units", stored: { type: "buy", units: 3, price: 333.3333, amount_minor: 100_000 } },
  ] as const;
  test.each(cases)("$name saved unchanged is stored exactly as it was", ({ stored }) => {
    const edited = row({ ...stored, folio: "12 / 3 " });
    const start = startDraft(edited, 253.81, "2026-06-01");
    expect(editToSave(edited, start, start, true)).toEqual({
      ok: true,
      fields: { date: edited.date, type: stored.type, units: stored.units, price: stored.price, amount: stored.amount_minor / 100, folio: "12 / 3 " },
    });
  });
  test("a new date moves the row and keeps its figures", () => {
    const split = row({ type: "split", units: 10, price: null, amount_minor: 0 });
    const start = startDraft(split, null, "2026-06-01");
    const outcome = editToSave(split, start, { ...start, date: "2024-06-11" }, true);
    expect(outcome.ok && outcome.fields).toMatchObject({ date: "2024-06-11", type: "split", units: 10, price: null, amount: 0 });
  });
  test("new units are worked out again from the typed figures", () => {
    const buy = row({});
    const start = startDraft(buy, null, "2026-06-01");
    const outcome = editToSave(buy, start, { ...start, units: "12" }, true);
    expect(outcome.ok && outcome.fields).toMatchObject({ type: "buy", units: 12, price: 150, amount: 1800 });
  });
  test("a changed folio is trimmed", () => {
    const buy = row({ folio: "A" });
    const start = startDraft(buy, null, "2026-06-01");
    const outcome = editToSave(buy, start, { ...start, folio: " B " }, true);
    expect(outcome.ok && outcome.fields).toMatchObject({ folio: "B", units: 10, amount: 1500 });
  });
});

describe("an empty amount", () => {
  const draft = (fields: Partial<TransactionDraft>): TransactionDraft => ({ type: "buy", date: "2026-05-04", units: "", price: "", amount: "", folio: "", ...fields });
  test.each([
    { name: "is units × price", fields: { units: "10", price: "50" }, refusal: null },
    { name: "is units × price to the paisa", fields: { units: "55.578", price: "89.97" }, refusal: null },
    { name: "is units × price to the paisa at a third decimal", fields: { units: "7", price: "641.225" }, refusal: null },
    { name: "needs a price or an amount", fields: { units: "10" }, refusal: "Enter the amount or the price per unit" },
    { name: "is not worked out from a refused price", fields: { units: "10", price: "-50" }, refusal: "Enter the amount or the price per unit" },
    { name: "is a dividend's amount", fields: { type: "dividend", price: "50" }, refusal: "Enter the amount or the price per unit" },
    { name: "is a bonus's", fields: { type: "bonus", units: "5" }, refusal: null },
    { name: "is a kept split's", fields: { type: "split", units: "10" }, refusal: null },
  ])("$name", ({ fields, refusal }) => {
    expect(emptyAmountRefusal(draft(fields))).toBe(refusal);
  });
});

test.each([
  { amount: "1000", price: "150", units: "6.667" },
  { amount: "1,50,000", price: "1500", units: "100" },
  { amount: "100", price: "0", units: "" },
  { amount: "", price: "10", units: "" },
  { amount: "-500", price: "10", units: "" },
  { amount: "abc", price: "10", units: "" },
])("units from $amount at $price", ({ amount, price, units }) => {
  expect(unitsFromAmount(amount, price)).toBe(units);
});

describe("a SIP plan", () => {
  test.each([
    { start: "2026-01-05", day: 5 },
    { start: "2026-01-28", day: 28 },
    { start: "2026-01-30", day: 28 },
    { start: "2026-03-31", day: 28 },
  ])("first on $start: day $day", ({ start, day }) => {
    expect(sipDay(start)).toBe(day);
  });
  test("a monthly plan from its first instalment, nothing generated yet", () => {
    expect(sipPlanToSave({ amount: "10,000", start: "2025-04-30", folio: " 12/3 " }, 7, 2)).toEqual({
      ok: true,
      plan: { instrumentId: 7, memberId: 2, folio: "12/3", amount: 10_000, frequency: "monthly", day: 28, start: "2025-04-30", end: null, status: "active", stepUp: 0, generatedThrough: null },
    });
  });
  test.each([
    { amount: "", start: "2025-04-30", error: "Enter the SIP amount" },
    { amount: "0", start: "2025-04-30", error: "Enter the SIP amount" },
    { amount: "-5", start: "2025-04-30", error: "Enter the SIP amount" },
    { amount: "abc", start: "2025-04-30", error: "Enter an amount, like 25,000 or 1.5L" },
    { amount: "1e20", start: "2025-04-30", error: "Enter an amount, like 25,000 or 1.5L" },
    { amount: "20,000 crore", start: "2025-04-30", error: "Enter at most ₹10,000 crore" },
    { amount: "10,000", start: "", error: "Enter the first instalment's date" },
  ])("refuses the amount $amount from $start", ({ amount, start, error }) => {
    expect(sipPlanToSave({ amount, start, folio: "" }, 7, 2)).toEqual({ ok: false, error });
  });
});
