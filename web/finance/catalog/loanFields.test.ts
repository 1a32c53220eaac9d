import { describe, expect, test } from "vitest";
import type { StoredData } from "../maths";
import { loanFields } from "./loanFields";

const shown = (data: StoredData) => loanFields.filter((field) => !field.showIf || field.showIf(data)).map((field) => field.key);
const field = (key: string) => loanFields.find((f) => f.key === key)!;

describe("loanFields", () => {
  test.each([
    ["Home loan", {}, ["kind", "account_no", "principal", "rate", "rate_type", "benchmark", "staged", "start", "months", "emi", "outstanding", "property_id"]],
    ["Home loan", { staged: "stages" }, ["kind", "account_no", "principal", "rate", "rate_type", "benchmark", "staged", "disbursed_on", "first_payout", "pre_emi", "start", "months", "emi", "outstanding", "property_id"]],
    ["Home loan", { rate_type: "fixed" }, ["kind", "account_no", "principal", "rate", "rate_type", "staged", "start", "months", "emi", "outstanding", "property_id"]],
    ["Car loan", {}, ["kind", "account_no", "vehicle", "on_road_price", "down_payment", "principal", "rate", "start", "months", "emi", "outstanding", "foreclosure_pct", "lock_in_months", "depreciation", "vehicle_value"]],
    ["Gold loan", {}, ["kind", "account_no", "grams", "karat", "principal", "rate", "repayment", "disbursed_on", "months", "outstanding"]],
    ["Gold loan", { repayment: "emi" }, ["kind", "account_no", "grams", "karat", "principal", "rate", "repayment", "disbursed_on", "start", "months", "emi", "outstanding"]],
    ["Personal loan", {}, ["kind", "account_no", "purpose", "principal", "received", "rate", "start", "months", "emi", "outstanding", "foreclosure_pct", "lock_in_months"]],
    ["Other", {}, ["kind", "account_no", "principal", "rate", "rate_type", "start", "months", "emi", "outstanding", "foreclosure_pct", "property_id"]],
  ])("a %s %j asks for", (kind, extra, keys) => {
    expect(shown({ kind, ...extra })).toEqual(keys);
  });

  test("labels and hints that follow the kind", () => {
    const education = { kind: "Education loan" };
    expect(field("principal").labelFor!(education)).toBe("Amount sanctioned");
    expect(field("principal").labelFor!({ kind: "Home loan" })).toBe("Loan amount");
    expect(field("disbursed_on").labelFor!(education)).toBe("First payout on");
    expect(field("pre_emi").labelFor!(education)).toBe("While studying, interest is");
    expect(field("start").labelFor!(education)).toBe("EMIs start on");
    expect(field("property_id").labelFor!({ kind: "Loan against property" })).toBe("Property pledged");
    expect(field("rate").hintFor!({ kind: "Consumer EMI" })).toBe("The rate on the EMI, even if it's \"no-cost\"");
    expect(field("disbursed_on").hintFor!({ kind: "Home loan", staged: "stages" })).toBe("Record each stage's payout on the loan's page");
    expect(field("kind").options!.map((o) => o.value)).toHaveLength(9);
  });
});
