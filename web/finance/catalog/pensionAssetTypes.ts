// Pensions bought with a lump sum, and pension schemes paid into monthly.
import { annuityStatus, apyStatus, storedDate, toNumber } from "../maths";
import type { AssetType } from "./assetCatalogTypes";
import { closeTexts, frequencyOptions, recurringFrequencyOptions, wordOptions, yesNoOptions } from "./assetFieldOptions";

export const annuityType: AssetType = {
  type: "annuity",
  label: "Pension / annuity (PMVVY, LIC…)",
  short: "Annuity",
  noun: "annuity",
  category: "fixed",
  bucket: "retirement",
  institution: { label: "Insurer / provider", placeholder: "LIC" },
  nominee: "flag",
  idField: "policy_no",
  fields: [
    { key: "policy_no", label: "Policy number", kind: "text" },
    {
      key: "scheme",
      label: "Scheme",
      kind: "select",
      options: wordOptions("PMVVY", "LIC Jeevan Akshay", "LIC Jeevan Shanti", "Insurer annuity", "Other"),
      default: "Insurer annuity",
      hint: "PMVVY closed to new buyers in March 2023; existing policies pay until maturity.",
    },
    { key: "purchase_price", label: "Purchase price", kind: "money", required: true },
    { key: "purchase_date", label: "Bought on", kind: "date", required: true },
    { key: "pension", label: "Pension per payout", kind: "money", required: true },
    { key: "frequency", label: "How often", kind: "select", options: recurringFrequencyOptions, default: "monthly" },
    { key: "start", label: "First payout on", kind: "date", required: true },
    { key: "end", label: "Last payout on", kind: "date", hint: "Blank for a life annuity. PMVVY: 10 years." },
    { key: "refund", label: "Purchase price returned at the end", kind: "select", options: yesNoOptions, default: "yes" },
  ],
  value: (data, context) => {
    const { value, invested, xirr } = annuityStatus(data, context.asOf);
    return { value, invested, xirr };
  },
  maturity: (data) => storedDate(data.end) || null,
  nextDue: (data, date) => {
    const next = annuityStatus(data, date).next;
    return next ? { date: next, amount: toNumber(data.pension), label: "Pension" } : null;
  },
  close: closeTexts("Mark ended", "Ended", "Purchase price returned"),
};

export const apyType: AssetType = {
  type: "apy",
  label: "Atal Pension Yojana / PM-SYM",
  short: "APY",
  noun: "APY account",
  category: "fixed",
  bucket: "retirement",
  institution: { label: "Bank", placeholder: "Bank the contribution is debited from" },
  nominee: "flag",
  idField: "pran",
  fields: [
    { key: "pran", label: "PRAN", kind: "text" },
    {
      key: "scheme",
      label: "Scheme",
      kind: "select",
      options: wordOptions("APY", "PM-SYM"),
      default: "APY",
      hint: "APY: join at 18–40, not for income-tax payers. PM-SYM: ₹3,000 a month from 60.",
    },
    { key: "contribution", label: "Contribution", kind: "money", required: true },
    {
      key: "frequency",
      label: "How often",
      kind: "select",
      options: frequencyOptions.filter((option) => ["monthly", "quarterly", "half-yearly"].includes(option.value)),
      default: "monthly",
    },
    { key: "start", label: "First contribution on", kind: "date", required: true },
    { key: "pension", label: "Guaranteed pension a month", kind: "money", required: true, hint: "APY: ₹1,000–5,000" },
    { key: "pension_from", label: "Pension starts on (age 60)", kind: "date", required: true },
  ],
  value: (data, context) => {
    const { paid } = apyStatus(data, context.asOf);
    return { value: paid, invested: paid, note: "Contributions to date" };
  },
  maturity: (data) => storedDate(data.pension_from) || null,
  nextDue: (data, date) => {
    const next = apyStatus(data, date).next;
    return next ? { date: next, amount: toNumber(data.contribution), label: "Contribution" } : null;
  },
  close: closeTexts("Close account", "Closed"),
};
