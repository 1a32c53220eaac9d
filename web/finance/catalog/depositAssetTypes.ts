// Deposits, bonds and bank balances.
import { addMonths, today } from "../../format";
import { fdSummary, withPostOfficeDefaults } from "../deposits";
import { bondValue, rdValue, type StoredData, storedDate, storedText, toNumber } from "../maths";
import type { AssetType } from "./assetCatalogTypes";
import { isTaxedAccount, pctOr } from "./assetDataReading";
import {
  accountKindOptions,
  closeTexts,
  compoundingOptions,
  dayCountOptions,
  issuerOptions,
  payoutOptions,
  recurringFrequencyOptions,
  tdsFromOptions,
  tdsTimingOptions,
  wordOptions,
  yesNoOptions,
} from "./assetFieldOptions";

const paidOut = (data: StoredData) => data.payout === "payout";
const maturityOf = (data: StoredData) => storedDate(data.maturity) || null;

function depositValue(data: StoredData, asOf: string) {
  const summary = fdSummary(data, asOf);
  return { value: summary.value, invested: summary.invested, xirr: summary.xirr };
}

export const fdType: AssetType = {
  type: "fd",
  label: "Fixed deposit",
  short: "FD",
  noun: "FD",
  category: "fixed",
  bucket: "fixed",
  institution: { label: "Bank / NBFC", placeholder: "HDFC Bank" },
  nominee: "flag",
  idField: "account_no",
  fields: [
    { key: "account_no", label: "FD number", kind: "text" },
    { key: "principal", label: "Amount deposited", kind: "money", required: true },
    { key: "rate", label: "Interest rate (% a year)", kind: "percent", required: true },
    { key: "start", label: "Opened on", kind: "date", required: true },
    { key: "maturity", label: "Matures on", kind: "date", required: true },
    { key: "compounding", label: "Compounding", kind: "select", options: compoundingOptions, default: "quarterly" },
    { key: "day_count", label: "Interest counted", kind: "select", options: dayCountOptions, wide: true },
    { key: "payout", label: "Interest", kind: "select", options: payoutOptions, default: "cumulative" },
    { key: "payout_freq", label: "How often", kind: "select", options: recurringFrequencyOptions, default: "quarterly", showIf: paidOut },
    {
      key: "issuer",
      label: "Issuer type",
      kind: "select",
      options: issuerOptions,
      default: "bank",
      hint: "Only bank deposits are covered by DICGC (₹5 L per bank).",
    },
    { key: "tax_saver", label: "Tax-saver FD (5-year lock-in)", kind: "select", options: yesNoOptions, default: "no" },
    { key: "account_kind", label: "Account type", kind: "select", options: accountKindOptions, default: "resident" },
    {
      key: "tds_from",
      label: "TDS on interest",
      kind: "select",
      options: tdsFromOptions,
      default: "deposit",
      showIf: isTaxedAccount,
      hint: "NRE and FCNR interest is tax-free",
    },
    {
      key: "tds_freq",
      label: "TDS deducted",
      kind: "select",
      options: tdsTimingOptions,
      default: "yearly",
      showIf: (data) => isTaxedAccount(data) && (data.tds_from || "deposit") === "deposit" && !paidOut(data),
    },
    {
      key: "tds_rate",
      label: "TDS rate (%)",
      kind: "percent",
      showIf: (data) => isTaxedAccount(data) && data.tds_from !== "none",
      hint: "Blank: 31.2% for NRO; 10% for resident once this bank's interest crosses ₹50,000 a year (₹1 L for seniors)",
    },
  ],
  value: (data, context) => depositValue(data, context.asOf),
  maturity: maturityOf,
};

export const rdType: AssetType = {
  type: "rd",
  label: "Recurring deposit",
  short: "RD",
  noun: "RD",
  category: "fixed",
  bucket: "fixed",
  institution: { label: "Bank or post office", placeholder: "State Bank of India" },
  nominee: "flag",
  idField: "account_no",
  fields: [
    { key: "account_no", label: "RD account number", kind: "text" },
    { key: "installment", label: "Monthly instalment", kind: "money", required: true },
    { key: "rate", label: "Interest rate (% a year)", kind: "percent", required: true },
    { key: "start", label: "First instalment on", kind: "date", required: true },
    { key: "months", label: "Tenure (months)", kind: "months", required: true, default: 12 },
  ],
  value: (data, context) => {
    const { value, paid } = rdValue(
      {
        installment: toNumber(data.installment),
        rate: pctOr(data.rate, 0),
        start: storedDate(data.start),
        months: toNumber(data.months),
      },
      context.asOf,
    );
    return { value, invested: paid };
  },
  maturity: (data) => {
    const start = storedDate(data.start);
    const months = toNumber(data.months);
    return start && months ? addMonths(start, months) : null;
  },
  close: closeTexts("Mark matured", "Matured"),
};

export const smallSavingType: AssetType = {
  type: "small_saving",
  label: "Post office scheme (NSC, KVP, SCSS…)",
  short: "Post office",
  noun: "post office scheme",
  category: "fixed",
  bucket: "fixed",
  institution: { label: "Post office or bank", placeholder: "India Post" },
  nominee: "flag",
  idField: "account_no",
  fields: [
    { key: "account_no", label: "Certificate or account number", kind: "text" },
    { key: "scheme", label: "Scheme", kind: "select", options: wordOptions("NSC", "KVP", "SCSS", "POMIS", "Time deposit", "Other"), default: "NSC" },
    { key: "principal", label: "Amount deposited", kind: "money", required: true },
    {
      key: "rate",
      label: "Interest rate (% a year)",
      kind: "percent",
      required: true,
      hint: "Oct–Dec 2026: NSC 7.7 · KVP 7.5 · SCSS 8.2 · POMIS 7.4",
    },
    { key: "start", label: "Opened on", kind: "date", required: true },
    { key: "maturity", label: "Matures on", kind: "date", hint: "KVP: leave blank, it doubles in 115 months" },
    { key: "compounding", label: "Compounding", kind: "select", options: compoundingOptions, default: "yearly" },
    {
      key: "payout",
      label: "Interest",
      kind: "select",
      options: [
        { value: "cumulative", label: "Cumulative (reinvested)" },
        { value: "payout", label: "Paid out (SCSS, POMIS)" },
      ],
      default: "cumulative",
    },
    {
      key: "payout_freq",
      label: "How often",
      kind: "select",
      options: recurringFrequencyOptions,
      showIf: paidOut,
      hint: "SCSS: quarterly · POMIS: monthly",
    },
  ],
  value: (data, context) => depositValue(withPostOfficeDefaults(data), context.asOf),
  maturity: (data) => maturityOf(withPostOfficeDefaults(data)),
};

export const bondType: AssetType = {
  type: "bond",
  label: "Bond / debenture",
  short: "Bond",
  noun: "bond",
  category: "fixed",
  bucket: "fixed",
  institution: { label: "Issuer", placeholder: "RBI, REC, NHAI…" },
  nominee: "flag",
  idField: "isin",
  fields: [
    { key: "isin", label: "ISIN", kind: "text", placeholder: "INE020B08DE5" },
    {
      key: "kind",
      label: "Bond type",
      kind: "select",
      options: wordOptions("Corporate", "RBI Floating Rate", "54EC", "Tax-free", "Government", "Other"),
      default: "Corporate",
      hint: "RBI Floating Rate: 8.05% (NSC + 0.35%) · 54EC: 5.25%, 5-year lock-in",
    },
    { key: "units", label: "Units", kind: "number", required: true, default: 1 },
    { key: "face_value", label: "Face value per unit", kind: "money", required: true },
    { key: "invested", label: "Amount invested", kind: "money" },
    { key: "coupon", label: "Coupon (% a year)", kind: "percent" },
    {
      key: "coupon_freq",
      label: "How often interest is paid",
      kind: "select",
      options: [...recurringFrequencyOptions, { value: "cumulative", label: "Cumulative (at maturity)" }],
      default: "yearly",
    },
    { key: "issue_date", label: "Bought on", kind: "date" },
    { key: "maturity", label: "Matures on", kind: "date" },
    { key: "lock_in_until", label: "Locked in until", kind: "date", hint: "Blank: 5 years for 54EC, 7 for RBI Floating Rate" },
    { key: "market_price", label: "Current price per unit", kind: "money" },
  ],
  value: (data, context) => {
    const { value, invested, xirr } = bondValue(data, context.asOf);
    return { value, invested, xirr };
  },
  maturity: maturityOf,
  close: closeTexts("Redeem", "Redeemed"),
};

export const savingsType: AssetType = {
  type: "savings",
  label: "Bank account / cash",
  short: "Cash",
  noun: "bank account",
  category: "fixed",
  bucket: "cash",
  institution: { label: "Bank", placeholder: "HDFC Bank" },
  nominee: "flag",
  idField: "account_no",
  asOfField: "as_of",
  fields: [
    { key: "account_no", label: "Account number (last 4)", kind: "text" },
    { key: "balance", label: "Balance", kind: "money", required: true },
    { key: "as_of", label: "Balance on", kind: "date", default: today },
    { key: "account_kind", label: "Account type", kind: "select", options: accountKindOptions, default: "resident" },
  ],
  // The only type that converts its own currency: a balance abroad is typed in that currency.
  value: (data, context) => {
    const value = toNumber(data.balance) * context.fx(storedText(data.currency) || "INR");
    return { value, invested: value };
  },
  close: closeTexts("Close account", "Closed", "Balance withdrawn"),
};
