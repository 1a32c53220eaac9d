// Insurance policies. Cover counts separately from net worth; only a savings
// policy has a value of its own (its surrender or fund value).
import { type StoredData, storedDate, toNumber } from "../maths";
import type { AssetField, AssetType, DueItem } from "./assetCatalogTypes";
import { closeTexts, frequencyOptions } from "./assetFieldOptions";
import { nextDueDate } from "./nextDueDate";

const pastPremiumsHint = "Used to show past premiums in Cash flow";
const policyNumber: AssetField = { key: "policy_no", label: "Policy number", kind: "text" };

/** No premium falls due after the policy's `lastDay` (its cover's end or its maturity). */
function premiumDue(data: StoredData, frequency: unknown, date: string, label: string, lastDay = ""): DueItem | null {
  const due = nextDueDate(data.next_due, frequency, date, lastDay);
  return due ? { date: due, amount: toNumber(data.premium), label } : null;
}

export const termType: AssetType = {
  type: "term",
  label: "Term life insurance",
  short: "Term",
  noun: "term policy",
  category: "insurance",
  bucket: "insurance",
  institution: { label: "Insurer", placeholder: "HDFC Life" },
  nominee: "flag",
  idField: "policy_no",
  fields: [
    policyNumber,
    { key: "sum_assured", label: "Sum assured", kind: "money", required: true },
    { key: "premium", label: "Premium", kind: "money", required: true },
    { key: "frequency", label: "How often", kind: "select", options: frequencyOptions, default: "yearly" },
    { key: "next_due", label: "Next premium due on", kind: "date" },
    { key: "start", label: "Policy started on", kind: "date", hint: pastPremiumsHint },
    { key: "end_date", label: "Cover ends on", kind: "date" },
  ],
  value: () => ({ value: 0, invested: 0 }),
  lifeCover: (data) => toNumber(data.sum_assured),
  maturity: (data) => storedDate(data.end_date) || null,
  nextDue: (data, date) => premiumDue(data, data.frequency, date, "Premium due", storedDate(data.end_date)),
  close: closeTexts("End policy", "Ended", null),
};

export const healthType: AssetType = {
  type: "health",
  label: "Health insurance",
  short: "Health",
  noun: "health policy",
  category: "insurance",
  bucket: "insurance",
  institution: { label: "Insurer", placeholder: "Star Health" },
  nominee: "optional",
  idField: "policy_no",
  fields: [
    policyNumber,
    { key: "sum_insured", label: "Sum insured", kind: "money", required: true },
    { key: "premium", label: "Yearly premium", kind: "money", required: true },
    { key: "next_due", label: "Renews on", kind: "date" },
    { key: "start", label: "Policy started on", kind: "date", hint: pastPremiumsHint },
    { key: "covered", label: "Members covered", kind: "text", placeholder: "Self, spouse, 2 kids" },
    { key: "tpa_phone", label: "Cashless / TPA helpline", kind: "text" },
  ],
  value: () => ({ value: 0, invested: 0 }),
  healthCover: (data) => toNumber(data.sum_insured),
  nextDue: (data, date) => premiumDue(data, "yearly", date, "Renewal"),
  close: closeTexts("End policy", "Ended", null),
};

export const lifeType: AssetType = {
  type: "life",
  label: "Endowment / ULIP / money-back",
  short: "Life",
  noun: "life policy",
  category: "insurance",
  bucket: "insurance",
  institution: { label: "Insurer", placeholder: "LIC" },
  nominee: "flag",
  idField: "policy_no",
  fields: [
    policyNumber,
    { key: "sum_assured", label: "Sum assured", kind: "money", required: true },
    { key: "premium", label: "Premium", kind: "money", required: true },
    { key: "frequency", label: "How often", kind: "select", options: frequencyOptions, default: "yearly" },
    { key: "next_due", label: "Next premium due on", kind: "date" },
    { key: "start", label: "Policy started on", kind: "date", hint: pastPremiumsHint },
    { key: "premiums_paid", label: "Total premiums paid", kind: "money" },
    { key: "current_value", label: "Surrender or fund value today", kind: "money" },
    { key: "maturity", label: "Matures on", kind: "date" },
  ],
  value: (data) => {
    const value = toNumber(data.current_value);
    const paid = toNumber(data.premiums_paid);
    return { value, invested: paid !== 0 ? paid : value };
  },
  lifeCover: (data) => toNumber(data.sum_assured),
  maturity: (data) => storedDate(data.maturity) || null,
  nextDue: (data, date) => premiumDue(data, data.frequency, date, "Premium due", storedDate(data.maturity)),
  close: closeTexts("Surrendered or matured", "Closed"),
};
