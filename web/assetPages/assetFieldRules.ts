// What each number field of the asset form refuses, before anything is written.
// The field's control takes `assetFieldCheck` so the form will not submit while
// it refuses; `readAssetForm` asks the same check, so the two never disagree.
import type { AssetField, AssetType } from "../finance";
import { parseAmount } from "../format";
import { amountRule, rateRule, unitsRule, type ValueRule } from "../ui";

/** Kinds typed as amounts and stored as numbers. */
export const numericKinds = new Set(["money", "number", "months", "percent"]);

/** Sums where 0 is a real answer: an empty account, a loan paid down, no stamp duty, nothing paid in yet. */
const zeroMeansNone = new Set(["balance", "outstanding", "stamp_duty", "down_payment", "contributed", "withdrawn", "premiums_paid", "current_value", "vehicle_value"]);

/** Rates where 0 is a real answer: a no-cost EMI, a zero-coupon bond, no TDS, no foreclosure charge, no depreciation. */
const zeroRateMeansNone = new Set(["coupon", "tds_rate", "foreclosure_pct", "depreciation"]);

/** Counts of months where 0 is a real answer: no lock-in. */
const zeroMonthsMeansNone = new Set(["lock_in_months"]);

/** The longest tenure anyone signs: 100 years. */
const MAX_MONTHS = 1200;

function twoDecimals(n: number): string {
  return String(Math.round(n * 100) / 100);
}

/** Rates are typed as percents; a fraction or a figure with a stray digit is caught before it is saved. */
export function percentProblem(key: string, rate: number): string | null {
  if (key === "ownership_pct") return null;
  if (rate > 50) return `${rate}% looks high. Enter the rate as a percent, like 7.1`;
  if (rate > 0 && rate < 0.5) return `${rate}% looks low. Enter the rate as a percent: ${twoDecimals(rate * 100)} for ${twoDecimals(rate * 100)}%`;
  return null;
}

function monthsCheck(allowZero: boolean) {
  return (value: number): string | null => {
    if (!Number.isInteger(value) || (allowZero ? value < 0 : value <= 0)) return allowZero ? "Enter a whole number of months, 0 or more" : "Enter a whole number of months above 0";
    return value > MAX_MONTHS ? "Enter at most 1,200 months" : null;
  };
}

function ruleOf(type: AssetType, field: AssetField): ValueRule | null {
  if (field.kind === "money") return amountRule({ allowZero: zeroMeansNone.has(field.key) });
  if (field.kind === "number") return unitsRule();
  if (field.kind === "percent") {
    if (field.key === "ownership_pct") return rateRule({ max: 100 });
    // A loan's rate may be 0: the EMI of a "no-cost" purchase.
    const loanRate = type.type === "loan" && field.key === "rate";
    return rateRule({ allowZero: loanRate || zeroRateMeansNone.has(field.key) });
  }
  return null;
}

/**
 * Why the typed text of a number field is refused, or null when it is empty
 * or accepted. Not a number: "Enter a number"; a percent typed as a fraction
 * or ten times too large: the sentences of `percentProblem`; then the value
 * rules (above 0 unless 0 means "none" for the field, within the bounds the
 * ledger stores exactly).
 */
export function assetFieldCheck(type: AssetType, field: AssetField): ((text: string) => string | null) | undefined {
  if (!numericKinds.has(field.kind)) return undefined;
  const rule = ruleOf(type, field);
  const months = field.kind === "months" ? monthsCheck(zeroMonthsMeansNone.has(field.key)) : null;
  return (text: string) => {
    if (text.trim() === "") return null;
    const value = parseAmount(text);
    if (value === null) return "Enter a number";
    if (field.kind === "percent") {
      const problem = percentProblem(field.key, value);
      if (problem) return problem;
    }
    return months ? months(value) : (rule?.check(text) ?? null);
  };
}
