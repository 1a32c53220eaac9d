// What the asset form shows for a type, what it checks and what it writes.
// The form keeps the data as typed; `readAssetForm` turns it into the data
// that is stored, or into the errors that stop the save.
import { type AssetField, type AssetType, institutionField, loanKindOf } from "../finance";
import type { Asset, AssetInput, JsonObject } from "../data";
import { parseAmount } from "../format";
import { assetFieldCheck, numericKinds } from "./assetFieldRules";
import { parseAssetData } from "./assetRecord";

export type FormValues = Record<string, unknown>;

/** The header values of the form besides the data. */
export type FormHeader = {
  name: string;
  institution: string;
  memberId: number | null;
  nominee: string;
  currency: string;
  notes: string;
};

export const NAME_REQUIRED = "Enter a name you'll recognise";

export const bankCurrencies = ["INR", "USD", "EUR", "GBP", "SGD", "AED"] as const;

/** Dates that cannot lie in the future. */
const untilTodayKeys = new Set(["as_of", "valued_on", "purchase_date", "issue_date", "bought_on"]);

export function latestAllowedDate(field: AssetField, today: string): string | undefined {
  return field.kind === "date" && untilTodayKeys.has(field.key) ? today : undefined;
}

/** The data a new asset starts from, or the stored data of the edited one. */
export function initialFormData(type: AssetType, row: Asset | null, presets: FormValues = {}): FormValues {
  if (row) return parseAssetData(row);
  const data: FormValues = {};
  for (const field of type.fields) {
    if (field.default === undefined) continue;
    data[field.key] = typeof field.default === "function" ? field.default() : field.default;
  }
  return { ...data, ...presets };
}

/** Changing a new loan's kind first lays that kind's presets over the data. */
export function changeFormValue(type: AssetType, isNew: boolean, data: FormValues, key: string, value: unknown): FormValues {
  const base = isNew && type.type === "loan" && key === "kind" ? { ...data, ...loanKindOf({ kind: value }).presets } : data;
  return { ...base, [key]: value };
}

export function visibleFields(type: AssetType, data: FormValues): AssetField[] {
  return type.fields.filter((field) => !field.showIf || field.showIf(data));
}

/** The visible fields in form order: those marked `top`, the id field, then the rest as the catalog lists them. */
export function fieldLayout(type: AssetType, data: FormValues): { top: AssetField[]; idField: AssetField | null; rest: AssetField[] } {
  const fields = visibleFields(type, data);
  const idField = fields.find((field) => field.key === type.idField && !field.top) ?? null;
  return {
    top: fields.filter((field) => field.top),
    idField,
    rest: fields.filter((field) => !field.top && field !== idField),
  };
}

/** "Enter the purchase price" for "Purchase price (₹ a month)". */
export function missingText(field: AssetField): string {
  if (field.kind === "select") return "Choose one";
  return `Enter the ${field.label.replace(/\s*\([^)]*\)\s*$/, "").toLowerCase()}`;
}

/** Why `maturity` cannot end a term that opened on the data's `start`, or null. */
export function maturityRefusal(data: FormValues, maturity: string): string | null {
  const start = isBlank(data.start) ? "" : String(data.start);
  return start && maturity <= start ? "Must be after the opening date" : null;
}

const isBlank = (value: unknown) => value === undefined || value === null || (typeof value === "string" && value.trim() === "");

export type FormReading = { data: JsonObject; errors: Record<string, string> };

/**
 * The data to store: keys the type has no field for are carried over from
 * `initial` (terms history, a closing, links), each visible field is checked
 * and stored, and a hidden field is dropped.
 */
export function readAssetForm(type: AssetType, initial: FormValues, typed: FormValues): FormReading {
  const fieldKeys = new Set(type.fields.map((field) => field.key));
  const data: JsonObject = {};
  for (const [key, value] of Object.entries(initial)) if (!fieldKeys.has(key)) data[key] = value;
  const errors: Record<string, string> = {};

  for (const field of visibleFields(type, typed)) {
    const value = typed[field.key];
    if (isBlank(value)) {
      if (field.required) errors[field.key] = missingText(field);
      continue;
    }
    if (numericKinds.has(field.kind)) {
      const problem = assetFieldCheck(type, field)?.(String(value));
      if (problem) errors[field.key] = problem;
      else data[field.key] = parseAmount(value as string | number);
    } else if (field.kind === "property") {
      data[field.key] = Number(value);
    } else {
      data[field.key] = typeof value === "string" ? value.trim() : value;
    }
  }

  const late = isBlank(data.maturity) || errors.maturity ? null : maturityRefusal(data, String(data.maturity));
  if (late) errors.maturity = late;
  return { data, errors };
}

/** The row `saveAsset` writes; a hidden nominee and the closed mark stay as the row has them. */
export function assetSaveInput(type: AssetType, row: Asset | null, header: FormHeader, data: JsonObject): AssetInput {
  const institution = header.institution.trim();
  const hasInstitution = institutionField(type.type, data) !== null;
  const stored = type.type === "savings" ? { ...data, currency: header.currency } : data;
  return {
    id: row?.id ?? null,
    member_id: header.memberId,
    type: type.type,
    name: header.name.trim(),
    institution: hasInstitution && institution ? institution : null,
    currency: header.currency,
    data: stored,
    nominee: type.nominee === "hidden" ? (row?.nominee ?? null) : header.nominee.trim() || null,
    notes: header.notes.trim() || null,
    is_closed: row?.is_closed ?? 0,
  };
}

export type PropertyOpening = {
  entries: { date: string; kind: "purchase" | "stamp_registration"; amount: number }[];
  valuation: { date: string; value: number; source: string } | null;
};

/**
 * A property not yet kept as dated entries gets them from what the form
 * asked: its purchase, the stamp duty when paid, and the value typed. Null
 * for a property that already has its entries.
 */
export function propertyOpening(data: JsonObject, today: string): PropertyOpening | null {
  if (data.ledger) return null;
  const date = String(data.purchase_date ?? "");
  const price = Number(data.purchase_price ?? 0);
  const stampDuty = Number(data.stamp_duty ?? 0);
  const value = Number(data.current_value ?? 0);
  const entries: PropertyOpening["entries"] = [{ date, kind: "purchase", amount: price }];
  if (stampDuty > 0) entries.push({ date, kind: "stamp_registration", amount: stampDuty });
  const valuation = value > 0 ? { date: String(data.valued_on || today), value, source: "Own estimate" } : null;
  return { entries, valuation };
}

/** The stamp duty is kept as an entry, not in the asset's data. */
export function withoutStampDuty(data: JsonObject): JsonObject {
  const { stamp_duty: _, ...rest } = data;
  return rest;
}

const sampleNames: Record<string, string> = {
  fd: "HDFC FD 2026",
  rd: "SBI RD",
  ppf: "PPF · SBI",
  epf: "EPF · Infosys",
  nps: "NPS Tier I",
  ssy: "Sukanya · Aadhya",
  real_estate: "Whitefield apartment",
  gold: "Wedding jewellery",
  sgb: "SGB 2021-22 Series VIII",
  other_asset: "Car, art, a business stake…",
  term: "HDFC Click 2 Protect",
  health: "Star Family Floater",
  life: "LIC Jeevan Anand",
  loan: "SBI home loan",
  savings: "HDFC savings",
  small_saving: "NSC 2026 · Post office",
  bond: "RBI Floating Rate Bond",
  annuity: "PMVVY · LIC",
  apy: "Atal Pension Yojana",
};

export function namePlaceholder(type: AssetType, data: FormValues): string {
  if (type.type === "loan") return loanKindOf(data).namePlaceholder;
  return sampleNames[type.type] ?? "";
}

export function assetFormTitle(type: AssetType, row: Asset | null, data: FormValues): string {
  if (row) return `Edit ${row.name}`;
  return `Add ${addNoun(type, data)}`;
}

/** What "Add …" names: the type's noun, or for a loan its kind. */
export function addNoun(type: AssetType, data: FormValues): string {
  if (type.type !== "loan") return type.noun;
  const kind = loanKindOf(data);
  return kind.key === "other" ? "loan" : kind.label.toLowerCase();
}

/** The unit money is typed in: a bank account abroad is typed in its own currency. */
export function moneyUnit(type: AssetType, currency: string): string {
  return type.type === "savings" && currency !== "INR" ? currency : "₹";
}

