// What the income dialog starts with, refuses and saves.
import type { IncomeRecord } from "../finance";
import type { IncomeInput, JsonObject } from "../data";
import { amountRule } from "../ui/valueRules";

export const INCOME_NAME_REQUIRED = "Give it a name, like “Salary – Infosys”.";
export const INCOME_AMOUNT_REQUIRED = "Enter the take-home amount.";
/** A take-home amount, or the new amount of a raise: money received, so above ₹0. */
export const incomeAmountRule = amountRule({ tooLow: INCOME_AMOUNT_REQUIRED });
export const raiseAmountRule = amountRule();

/** A raise row is a date and an amount together: half of one is refused, never dropped on save. */
export const RAISE_DATE_REQUIRED = "Enter the date the raise applies from.";
export const RAISE_AMOUNT_REQUIRED = "Enter the amount after the raise.";
export const RAISE_BEFORE_START = "Pick a date on or after the first payment";

/** The sentence for a first payment (or a one-off's date) left empty. */
export const startRequired = (once: boolean) => (once ? "Enter the date it was received." : "Enter when it started.");

export type RaiseRow = { from: string; amount: string };

export type IncomeFormValues = {
  kind: string;
  /** "" for "Joint (whole family)". */
  memberId: string;
  name: string;
  amount: string;
  frequency: string;
  start: string;
  end: string;
  propertyId: string;
  raises: RaiseRow[];
};

/** A new source: a monthly salary from the first of this month, for `memberId`. */
export function newIncomeValues(memberId: number | null, today: string): IncomeFormValues {
  return {
    kind: "salary",
    memberId: memberId === null ? "" : String(memberId),
    name: "",
    amount: "",
    frequency: "monthly",
    start: `${today.slice(0, 7)}-01`,
    end: "",
    propertyId: "",
    raises: [],
  };
}

export function incomeValuesOf(record: IncomeRecord): IncomeFormValues {
  const property = record.meta.property_id;
  return {
    kind: record.kind,
    memberId: record.memberId === null ? "" : String(record.memberId),
    name: record.name,
    amount: String(record.amount),
    frequency: record.frequency,
    start: record.start,
    end: record.end ?? "",
    propertyId: property == null ? "" : String(property),
    raises: record.raises.map((raise) => ({ from: raise.from, amount: String(raise.amount) })),
  };
}

/**
 * The row to save from values the dialog's fields accepted (a refused amount
 * throws: the form never submits one). Raises keep the rows that have both a
 * date and an amount, by date.
 */
export function incomeToSave(values: IncomeFormValues, id: number | null, data: JsonObject): IncomeInput {
  const once = values.frequency === "once";
  const kept = { ...data };
  delete kept.property_id;
  const raises = once
    ? []
    : values.raises
        .flatMap((raise) => {
          const raised = raiseAmountRule.read(raise.amount);
          return raise.from && raised !== null ? [{ from: raise.from, amount: raised }] : [];
        })
        .sort((x, y) => x.from.localeCompare(y.from));
  const amount = incomeAmountRule.read(values.amount);
  if (amount === null) throw new Error("An income was saved without its amount");
  return {
    id,
    member_id: values.memberId === "" ? null : Number(values.memberId),
    kind: values.kind,
    name: values.name.trim(),
    amount,
    frequency: values.frequency,
    start: values.start,
    end_date: once || !values.end ? null : values.end,
    data: { ...kept, ...(values.kind === "rent" && values.propertyId ? { property_id: Number(values.propertyId) } : {}), raises },
  };
}
