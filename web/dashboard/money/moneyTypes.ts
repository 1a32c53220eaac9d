// The money model's records: where each month's income went, and the
// forecast of money in and out.
import type { MonthIncomeItem, SipPlan } from "../../finance";
import type { JsonObject } from "../../data";

export type MoneyItemKind = "income" | "sip" | "lump" | "out" | "emi" | "loan" | "premium";

export type MoneyItem = { label: string; amount: number; kind: MoneyItemKind; date?: string };

export type MonthRecord = {
  /** YYYY-MM. */
  key: string;
  /** The last day of the previous month: the period starts after it. */
  a: string;
  /** The last day counted: the month's end, or today for the current month. */
  b: string;
  income: number;
  takenOut: number;
  sip: number;
  lump: number;
  /** Interest, GST on it and the loan charges that were paid rather than financed. */
  emiInterest: number;
  /** Prepayments included. */
  emiPrincipal: number;
  premiums: number;
  loanTaken: number;
  /** What is left of income and inflows after the outflows, at least 0. */
  spent: number;
  /** The shortfall when outflows exceeded income and inflows. */
  fromOther: number;
  saved: number;
  /** null for projected months. */
  growth: number | null;
  projected: boolean;
  partial: boolean;
  items: MoneyItem[];
  incomeItems: MonthIncomeItem[];
};

export type MoneyTotals = {
  income: number;
  takenOut: number;
  sip: number;
  lump: number;
  emiInterest: number;
  emiPrincipal: number;
  premiums: number;
  loanTaken: number;
  spent: number;
  fromOther: number;
  saved: number;
  growth: number;
  savedFromIncome: number;
  /** null when there was no income. */
  savingsRate: number | null;
  /** Over every month, projected ones included; only when some month is projected. */
  projected: { income: number; saved: number; rate: number | null } | null;
};

/** A loan or insurance policy with its parsed data. */
export type MoneyHolding = { id: number; name: string; type: string; institution: string | null; data: JsonObject };

/** A SIP plan keyed like a market holding's track: "<instrument id>:<member id>". */
export type MoneySip = { key: string; label: string; plan: SipPlan };

export type ForecastKind = "income" | "in" | "due" | "sip";

export type ForecastItem = { date: string; label: string; amount: number; kind: ForecastKind };

export type ForecastMonth = {
  key: string;
  /** income + otherIn. */
  inflow: number;
  /** dues + sips. */
  outflow: number;
  income: number;
  /** Maturities, interest payouts and pensions. */
  otherIn: number;
  /** EMIs, premiums and contributions, as a positive size. */
  dues: number;
  sips: number;
  items: ForecastItem[];
};

/** A manual asset as the forecast reads it. */
export type ForecastAsset = { name: string; type: string; data: JsonObject; liability: boolean };
