// Option lists and texts shared by the asset forms.
import type { CloseTexts, FieldOption } from "./assetCatalogTypes";

export const compoundingOptions: FieldOption[] = [
  { value: "quarterly", label: "Quarterly" },
  { value: "monthly", label: "Monthly" },
  { value: "half-yearly", label: "Half-yearly" },
  { value: "yearly", label: "Yearly" },
  { value: "simple", label: "Simple interest" },
];

export const dayCountOptions: FieldOption[] = [
  { value: "actual_366", label: "Actual days (366 in a leap year)" },
  { value: "actual_365", label: "Actual days (365 always)" },
  { value: "periodic", label: "Rate ÷ 4 a quarter, then days ÷ 365" },
];

export const frequencyOptions: FieldOption[] = [
  { value: "monthly", label: "Monthly" },
  { value: "quarterly", label: "Quarterly" },
  { value: "half-yearly", label: "Half-yearly" },
  { value: "yearly", label: "Yearly" },
  { value: "single", label: "One-off (single premium)" },
];

export const recurringFrequencyOptions: FieldOption[] = frequencyOptions.filter((option) => option.value !== "single");

export const payoutOptions: FieldOption[] = [
  { value: "cumulative", label: "Cumulative (reinvested)" },
  { value: "payout", label: "Paid out" },
];

export const issuerOptions: FieldOption[] = [
  { value: "bank", label: "Bank" },
  { value: "sfb", label: "Small finance bank" },
  { value: "nbfc", label: "NBFC (not DICGC-insured)" },
  { value: "company", label: "Company deposit (not insured)" },
];

export const accountKindOptions: FieldOption[] = [
  { value: "resident", label: "Resident" },
  { value: "nre", label: "NRE (repatriable, tax-free interest)" },
  { value: "nro", label: "NRO" },
  { value: "fcnr", label: "FCNR (foreign currency)" },
];

export const tdsFromOptions: FieldOption[] = [
  { value: "deposit", label: "Taken from the FD itself" },
  { value: "savings", label: "Taken from my savings account" },
  { value: "none", label: "Not deducted (Form 15G / 15H)" },
];

export const tdsTimingOptions: FieldOption[] = [
  { value: "yearly", label: "Each 31 March and at maturity" },
  { value: "quarterly", label: "Every quarter" },
];

export const yesNoOptions: FieldOption[] = [
  { value: "no", label: "No" },
  { value: "yes", label: "Yes" },
];

export const karatOptions: FieldOption[] = [
  { value: "24", label: "24K (999)" },
  { value: "22", label: "22K (916)" },
  { value: "18", label: "18K (750)" },
];

/** Options whose value is their label. */
export function wordOptions(...words: string[]): FieldOption[] {
  return words.map((word) => ({ value: word, label: word }));
}

/** The texts of closing an asset; most ask for the amount received. */
export function closeTexts(action: string, done: string, amount: string | null = "Amount received"): CloseTexts {
  return { action, done, amount };
}
