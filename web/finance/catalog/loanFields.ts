// The loan form: its fields in form order. What the form asks depends on
// the loan's kind, and for some fields on the answers above them.
import { isLoanKind, loanKindOf, loanKinds } from "../loans";
import type { StoredData } from "../maths";
import type { AssetField, FieldOption } from "./assetCatalogTypes";

const options = (...labels: string[]): FieldOption[] => labels.map((label) => ({ value: label, label }));

const consumer = (data: StoredData) => isLoanKind(data, "consumer");
const vehicle = (data: StoredData) => isLoanKind(data, "car", "two_wheeler");
const education = (data: StoredData) => isLoanKind(data, "education");
const gold = (data: StoredData) => isLoanKind(data, "gold");
const inStages = (data: StoredData) => isLoanKind(data, "home") && data.staged === "stages";
const paidOutOverTime = (data: StoredData) => education(data) || inStages(data);
const hasRateChoice = (data: StoredData) => loanKindOf(data).rateChoice;
const repaidInEmis = (data: StoredData) => !gold(data) || data.repayment === "emi";

export const loanFields: AssetField[] = [
  {
    key: "kind",
    label: "Loan type",
    kind: "select",
    top: true,
    options: loanKinds.map((kind) => ({ value: kind.label, label: kind.label })),
    default: "Home loan",
    hint: "Decides what the form asks and what the loan's page shows",
  },
  { key: "account_no", label: "Loan account number", kind: "text" },
  { key: "item", label: "Bought", kind: "text", placeholder: "iPhone 16, Samsung TV…", showIf: consumer },
  { key: "price", label: "Purchase price", kind: "money", showIf: consumer },
  {
    key: "discount",
    label: "Upfront discount",
    kind: "money",
    showIf: consumer,
    hint: "On a \"no-cost\" EMI the interest is given back as a discount",
  },
  { key: "vehicle", label: "Vehicle", kind: "text", placeholder: "Hyundai Creta SX, KA-03-…", showIf: vehicle },
  { key: "on_road_price", label: "On-road price", kind: "money", showIf: vehicle },
  { key: "down_payment", label: "Down payment", kind: "money", showIf: vehicle },
  {
    key: "purpose",
    label: "Taken for",
    kind: "select",
    options: options("Medical", "Wedding", "Travel", "Home renovation", "Paying off other debt", "Education", "Business", "Other"),
    default: "Other",
    showIf: (data) => isLoanKind(data, "personal"),
  },
  { key: "student", label: "Student", kind: "text", placeholder: "Ananya Sharma", showIf: education },
  { key: "course", label: "Course", kind: "text", placeholder: "MS Computer Science", showIf: education },
  { key: "college", label: "College", kind: "text", placeholder: "University of Toronto", showIf: education },
  { key: "grams", label: "Gold pledged (grams)", kind: "number", showIf: gold },
  {
    key: "karat",
    label: "Purity",
    kind: "select",
    options: [
      { value: "24", label: "24K (999)" },
      { value: "22", label: "22K (916)" },
      { value: "18", label: "18K (750)" },
    ],
    default: "22",
    showIf: gold,
  },
  {
    key: "principal",
    label: "Loan amount",
    labelFor: (data) => (paidOutOverTime(data) ? "Amount sanctioned" : "Loan amount"),
    kind: "money",
    required: true,
  },
  {
    key: "received",
    label: "Amount received",
    kind: "money",
    showIf: (data) => isLoanKind(data, "personal"),
    hint: "If the processing fee was cut from what reached your account",
  },
  {
    key: "rate",
    label: "Interest rate (% a year)",
    kind: "percent",
    required: true,
    hintFor: (data) =>
      consumer(data) ? "The rate on the EMI, even if it's \"no-cost\"" : "The rate it started at. Record later changes on the loan's page",
  },
  {
    key: "rate_type",
    label: "Rate is",
    kind: "select",
    options: [
      { value: "floating", label: "Floating" },
      { value: "fixed", label: "Fixed" },
    ],
    default: "floating",
    showIf: hasRateChoice,
  },
  {
    key: "benchmark",
    label: "Linked to",
    kind: "select",
    options: [
      { value: "repo", label: "RBI repo rate (EBLR / RLLR)" },
      { value: "mclr", label: "MCLR" },
      { value: "other", label: "Something else" },
    ],
    default: "repo",
    showIf: (data) => hasRateChoice(data) && (data.rate_type || loanKindOf(data).presets.rate_type) === "floating",
  },
  {
    key: "repayment",
    label: "Repaid",
    kind: "select",
    options: [
      { value: "bullet", label: "All at the end (interest + principal)" },
      { value: "interest_only", label: "Interest monthly, principal at the end" },
      { value: "emi", label: "In EMIs" },
    ],
    default: "bullet",
    showIf: gold,
  },
  {
    key: "gst_on_interest",
    label: "GST on interest",
    kind: "select",
    options: [
      { value: "yes", label: "Charged (card EMIs)" },
      { value: "no", label: "Not charged" },
    ],
    default: "yes",
    showIf: consumer,
  },
  {
    key: "staged",
    label: "Paid out",
    kind: "select",
    options: [
      { value: "once", label: "All at once" },
      { value: "stages", label: "In stages (a flat being built)" },
    ],
    default: "once",
    showIf: (data) => isLoanKind(data, "home"),
  },
  {
    key: "disbursed_on",
    label: "Loan taken on",
    labelFor: (data) => (paidOutOverTime(data) ? "First payout on" : "Loan taken on"),
    kind: "date",
    required: true,
    showIf: (data) => education(data) || gold(data) || inStages(data),
    hintFor: (data) =>
      education(data)
        ? "Record each later payout on the loan's page"
        : inStages(data)
          ? "Record each stage's payout on the loan's page"
          : undefined,
  },
  {
    key: "first_payout",
    label: "First payout",
    kind: "money",
    showIf: paidOutOverTime,
    hint: "Leave blank if the whole amount was paid at once",
  },
  {
    key: "pre_emi",
    label: "Before EMIs start, interest is",
    labelFor: (data) => (education(data) ? "While studying, interest is" : "Before EMIs start, interest is"),
    kind: "select",
    options: [
      { value: "added", label: "Added to the loan" },
      { value: "paid", label: "Paid every month (pre-EMI)" },
    ],
    default: "added",
    showIf: paidOutOverTime,
  },
  {
    key: "start",
    label: "First EMI on",
    labelFor: (data) => (education(data) ? "EMIs start on" : "First EMI on"),
    kind: "date",
    required: true,
    showIf: repaidInEmis,
    hintFor: (data) => (education(data) ? "Usually six months to a year after the course ends" : undefined),
  },
  {
    key: "months",
    label: "Tenure (months)",
    kind: "months",
    required: true,
    default: 240,
    hintFor: (data) => (education(data) ? "The repayment period, after the studies" : undefined),
  },
  { key: "emi", label: "EMI", kind: "money", showIf: repaidInEmis, hint: "Leave blank to work it out from the rate and tenure" },
  { key: "outstanding", label: "Outstanding today", kind: "money", hint: "Overrides the worked-out balance" },
  {
    key: "foreclosure_pct",
    label: "Foreclosure charge (%)",
    kind: "percent",
    showIf: (data) => loanKindOf(data).closeEarly,
    hint: "Of what is owed, plus GST. Often 2–5% on fixed-rate loans",
  },
  {
    key: "lock_in_months",
    label: "Lock-in (EMIs)",
    kind: "months",
    showIf: (data) => isLoanKind(data, "personal", "car", "two_wheeler"),
    hint: "EMIs to pay before the loan can be closed",
  },
  { key: "depreciation", label: "Value falls by (% a year)", kind: "percent", default: 15, showIf: vehicle, hint: "To estimate the vehicle's value today" },
  {
    key: "vehicle_value",
    label: "Value today",
    kind: "money",
    showIf: vehicle,
    hint: "If you know it (a dealer quote, the insurance IDV); else it's estimated",
  },
  {
    key: "property_id",
    label: "For property",
    labelFor: (data) => (isLoanKind(data, "lap") ? "Property pledged" : "For property"),
    kind: "property",
    showIf: (data) => isLoanKind(data, "home", "lap", "other"),
    hintFor: (data) =>
      isLoanKind(data, "lap") ? "The property the loan is secured on" : "Its interest counts as a cost of that property, and in its tax",
  },
];
