// The shape of the asset catalog: what each of the 19 asset types says about
// its names, its page, its form and its valuation.
import type { StoredData } from "../maths";

export type AssetCategory = "fixed" | "property" | "insurance" | "loan";

export type AssetClassKey =
  | "stocks"
  | "mf_equity"
  | "mf_debt"
  | "retirement"
  | "fixed"
  | "real_estate"
  | "gold"
  | "cash"
  | "insurance"
  | "other";

export type FieldKind = "text" | "money" | "percent" | "date" | "select" | "months" | "number" | "property";

export type FieldOption = { value: string; label: string };

export type AssetField = {
  /** The key in the asset's data. */
  key: string;
  label: string;
  kind: FieldKind;
  required?: boolean;
  options?: FieldOption[];
  /** A function is called when the form opens (a default of today). */
  default?: string | number | (() => string);
  /** The field is shown, and kept, only when this is true. */
  showIf?: (data: StoredData) => boolean;
  hint?: string;
  hintFor?: (data: StoredData) => string | undefined;
  labelFor?: (data: StoredData) => string;
  placeholder?: string;
  /** Takes a whole form row. */
  wide?: boolean;
  /** Placed above the other fields. */
  top?: boolean;
};

export type InstitutionField = { label: string; placeholder?: string; optional?: boolean };

export type AssetValue = {
  value: number;
  invested: number;
  xirr?: number | null;
  /** The value is worked out rather than typed or priced. */
  estimated?: boolean;
  note?: string;
};

export type DueItem = { date: string; amount: number; label: string };

export type SchemeRateKey = "ppf" | "epf" | "nps" | "ssy";

/** What a valuation may know besides the asset's own data. */
export type ValuationContext = {
  asOf: string;
  /** Rupees per gram of 24-karat gold; 0 or null when unknown. */
  goldPerGram: number | null;
  /** Rupees per unit of a currency, 0 when unknown. */
  fx: (currency: string) => number;
  /** The owner's scheme rates from the settings, as fractions. */
  rates: Partial<Record<SchemeRateKey, number>>;
};

export type CloseTexts = {
  /** The button and the dialog title. */
  action: string;
  /** The state afterwards. */
  done: string;
  /** The label of the amount field, or null when no amount is asked. */
  amount: string | null;
};

export type AssetType = {
  type: string;
  label: string;
  short: string;
  noun: string;
  category: AssetCategory;
  bucket: AssetClassKey;
  institution: InstitutionField | false | ((data: StoredData) => InstitutionField | false);
  nominee: "flag" | "optional" | "hidden";
  idField?: string;
  asOfField?: string;
  fields: AssetField[];
  value: (data: StoredData, context: ValuationContext) => AssetValue;
  maturity?: (data: StoredData) => string | null;
  nextDue?: (data: StoredData, date: string) => DueItem | null;
  lifeCover?: (data: StoredData) => number;
  healthCover?: (data: StoredData) => number;
  liability?: boolean;
  closedToNew?: boolean;
  close?: CloseTexts;
};
