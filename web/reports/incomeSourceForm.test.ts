import { describe, expect, test } from "vitest";
import type { IncomeRecord } from "../finance";
import { type IncomeFormValues, incomeAmountRule, incomeToSave, incomeValuesOf, newIncomeValues, raiseAmountRule } from "./incomeSourceForm";

const values = (change: Partial<IncomeFormValues>): IncomeFormValues => ({ ...newIncomeValues(1, "2026-12-15"), name: "Salary – Infosys", amount: "1,20,000", ...change });

describe("what the income dialog saves", () => {
  test("the trimmed name, the parsed amount, raises with a date and an amount by date, the other data kept", () => {
    const saved = incomeToSave(
      values({
        name: "  Salary – Infosys ",
        amount: "1.2L",
        end: "2030-03-31",
        raises: [
          { from: "2027-04-01", amount: "1,40,000" },
          { from: "", amount: "1,50,000" },
          { from: "2026-04-01", amount: "1,30,000" },
          { from: "2028-04-01", amount: "" },
        ],
      }),
      7,
      { overrides: { "2026-11": 0 }, property_id: 3 },
    );
    expect(saved).toEqual({
      id: 7,
      member_id: 1,
      kind: "salary",
      name: "Salary – Infosys",
      amount: 120_000,
      frequency: "monthly",
      start: "2026-12-01",
      end_date: "2030-03-31",
      data: {
        overrides: { "2026-11": 0 },
        raises: [
          { from: "2026-04-01", amount: 130_000 },
          { from: "2027-04-01", amount: 140_000 },
        ],
      },
    });
  });

  test("a one-off keeps no end and no raises; rent keeps its property; joint has no member", () => {
    const bonus = incomeToSave(values({ kind: "bonus", frequency: "once", end: "2027-01-01", raises: [{ from: "2027-01-01", amount: "5" }] }), null, {});
    expect(bonus).toMatchObject({ end_date: null, data: { raises: [] } });
    const rent = incomeToSave(values({ kind: "rent", propertyId: "4", memberId: "" }), null, {});
    expect(rent).toMatchObject({ member_id: null, data: { property_id: 4 } });
  });

  test("a stored source opened and saved unchanged is saved as it was", () => {
    const raises = [{ from: "2025-04-01", amount: 252_000.5 }];
    const meta = { raises, overrides: { "2026-11": 190_000 }, property_id: 2 };
    const record: IncomeRecord = {
      id: 3,
      memberId: 2,
      kind: "rent",
      name: "Rent – Kothrud flat, Pune",
      amount: 38_500,
      frequency: "monthly",
      start: "2024-06-01",
      end: null,
      raises,
      overrides: meta.overrides,
      meta,
    };
    expect(incomeToSave(incomeValuesOf(record), record.id, record.meta)).toEqual({
      id: 3,
      member_id: 2,
      kind: "rent",
      name: record.name,
      amount: 38_500,
      frequency: "monthly",
      start: "2024-06-01",
      end_date: null,
      data: meta,
    });
  });

  test.each([
    { field: "amount", rule: incomeAmountRule, text: "-40,000", refusal: "Enter the take-home amount." },
    { field: "amount", rule: incomeAmountRule, text: "0", refusal: "Enter the take-home amount." },
    { field: "amount", rule: incomeAmountRule, text: "abc", refusal: "Enter an amount, like 25,000 or 1.5L" },
    { field: "amount", rule: incomeAmountRule, text: "10001 cr", refusal: "Enter at most ₹10,000 crore" },
    { field: "raise", rule: raiseAmountRule, text: "-40,000", refusal: "Enter an amount above ₹0" },
    { field: "raise", rule: raiseAmountRule, text: "ten", refusal: "Enter an amount, like 25,000 or 1.5L" },
  ])("a $field of '$text' is refused, and never saved", ({ field, rule, text, refusal }) => {
    expect(rule.check(text)).toBe(refusal);
    const typed = field === "amount" ? values({ amount: text }) : values({ raises: [{ from: "2027-04-01", amount: text }] });
    expect(() => incomeToSave(typed, null, {})).toThrow();
  });
});
