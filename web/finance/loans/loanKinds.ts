// The nine kinds of loan, which decide what the loan form asks and what the
// loan's page shows.
import type { StoredData } from "../maths";

export type LoanKindKey = "home" | "lap" | "car" | "two_wheeler" | "personal" | "education" | "gold" | "consumer" | "other";

export type LoanPresets = {
  months: number;
  rate_type: "floating" | "fixed";
  benchmark?: "repo";
  depreciation?: number;
  pre_emi?: "added";
  repayment?: "bullet";
  karat?: "22";
  gst_on_interest?: "yes";
};

export type LoanKind = {
  key: LoanKindKey;
  label: string;
  blurb: string;
  /** Placeholder of the asset's name in the form. */
  namePlaceholder: string;
  presets: LoanPresets;
  secured: "property" | "vehicle" | "gold" | "none";
  tax: "home" | "education" | "none";
  /** The set of figures the loan's page shows. */
  kpis: "standard" | "short" | "education" | "gold" | "consumer";
  /** The form offers a choice of fixed or floating rate. */
  rateChoice: boolean;
  /** The loan can be closed early against a charge. */
  closeEarly: boolean;
};

export const loanKinds: readonly LoanKind[] = [
  {
    key: "home",
    label: "Home loan",
    blurb: "To buy or build a home; interest and principal count for tax",
    namePlaceholder: "SBI home loan",
    presets: { months: 240, rate_type: "floating", benchmark: "repo" },
    secured: "property",
    tax: "home",
    kpis: "standard",
    rateChoice: true,
    closeEarly: false,
  },
  {
    key: "lap",
    label: "Loan against property",
    blurb: "Money raised by pledging a property you own",
    namePlaceholder: "HDFC loan against property",
    presets: { months: 180, rate_type: "floating", benchmark: "repo" },
    secured: "property",
    tax: "none",
    kpis: "standard",
    rateChoice: true,
    closeEarly: false,
  },
  {
    key: "car",
    label: "Car loan",
    blurb: "Secured on the car: its value against what you owe",
    namePlaceholder: "HDFC car loan",
    presets: { months: 60, rate_type: "fixed", depreciation: 15 },
    secured: "vehicle",
    tax: "none",
    kpis: "short",
    rateChoice: false,
    closeEarly: true,
  },
  {
    key: "two_wheeler",
    label: "Two-wheeler loan",
    blurb: "A bike or scooter, usually over two to three years",
    namePlaceholder: "Bajaj two-wheeler loan",
    presets: { months: 36, rate_type: "fixed", depreciation: 15 },
    secured: "vehicle",
    tax: "none",
    kpis: "short",
    rateChoice: false,
    closeEarly: true,
  },
  {
    key: "personal",
    label: "Personal loan",
    blurb: "Unsecured, fixed rate: what it costs and what closing it takes",
    namePlaceholder: "ICICI personal loan",
    presets: { months: 36, rate_type: "fixed" },
    secured: "none",
    tax: "none",
    kpis: "short",
    rateChoice: false,
    closeEarly: true,
  },
  {
    key: "education",
    label: "Education loan",
    blurb: "Paid out each term; EMIs start after the course; 80E for interest",
    namePlaceholder: "SBI Scholar loan for Ananya",
    presets: { months: 84, rate_type: "floating", benchmark: "repo", pre_emi: "added" },
    secured: "none",
    tax: "education",
    kpis: "education",
    rateChoice: true,
    closeEarly: false,
  },
  {
    key: "gold",
    label: "Gold loan",
    blurb: "Gold pledged; usually repaid in one go or with monthly interest",
    namePlaceholder: "Muthoot gold loan",
    presets: { months: 12, rate_type: "fixed", repayment: "bullet", karat: "22" },
    secured: "gold",
    tax: "none",
    kpis: "gold",
    rateChoice: false,
    closeEarly: false,
  },
  {
    key: "consumer",
    label: "Consumer EMI",
    blurb: "A phone, appliance or card purchase on EMI: the real cost of \"no-cost\"",
    namePlaceholder: "iPhone on HDFC card EMI",
    presets: { months: 6, rate_type: "fixed", gst_on_interest: "yes" },
    secured: "none",
    tax: "none",
    kpis: "consumer",
    rateChoice: false,
    closeEarly: false,
  },
  {
    key: "other",
    label: "Other",
    blurb: "Any other loan repaid in EMIs",
    namePlaceholder: "Loan from the co-operative bank",
    presets: { months: 60, rate_type: "fixed" },
    secured: "none",
    tax: "none",
    kpis: "standard",
    rateChoice: true,
    closeEarly: true,
  },
];

export const loanKindsByKey = Object.fromEntries(loanKinds.map((kind) => [kind.key, kind])) as Readonly<Record<LoanKindKey, LoanKind>>;

/**
 * The kind of a loan from its stored `kind` text: a kind's label (any case),
 * else the first kind whose words the text contains — older ledgers stored
 * free text such as "Housing loan" or "Bike EMI". Empty text is a home loan.
 */
export function loanKindOf(data: StoredData): LoanKind {
  const text = String(data?.kind ?? "").trim();
  if (!text) return loanKindsByKey.home;
  const lower = text.toLowerCase();
  const byLabel = loanKinds.find((kind) => kind.label.toLowerCase() === lower);
  if (byLabel) return byLabel;
  const tests: [LoanKindKey, RegExp][] = [
    ["lap", /against property|\blap\b/],
    ["home", /home|housing|construction|plot/],
    ["two_wheeler", /two.?wheeler|bike|scooter/],
    ["car", /car(?!d)|vehicle|auto/],
    ["education", /education|student/],
    ["gold", /gold/],
    ["consumer", /consumer|card|emi/],
    ["personal", /personal/],
  ];
  const found = tests.find(([, pattern]) => pattern.test(lower));
  return loanKindsByKey[found ? found[0] : "other"];
}

export function isLoanKind(data: StoredData, ...keys: LoanKindKey[]): boolean {
  return keys.includes(loanKindOf(data).key);
}
