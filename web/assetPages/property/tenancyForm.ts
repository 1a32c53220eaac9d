// The tenancy editor: what it starts with, checks and writes to the rent row.
import { type IncomeRaise, rentRaisesFromEscalation } from "../../finance";
import { type Income, type IncomeInput, type JsonObject, parseJsonObject } from "../../data";
import { parseAmount } from "../../format";

export type RaiseRow = { from: string; amount: string };

export type TenancyForm = {
  tenant: string;
  start: string;
  end: string;
  amount: string;
  frequency: string;
  deposit: string;
  leaseStart: string;
  leaseEnd: string;
  pct: string;
  months: string;
  agreementDocId: number | null;
  raises: RaiseRow[];
};

export const rentFrequencies = [
  { value: "monthly", label: "Every month" },
  { value: "quarterly", label: "Every quarter" },
  { value: "half-yearly", label: "Every six months" },
  { value: "yearly", label: "Every year" },
];

const text = (value: unknown) => (typeof value === "number" ? String(value) : typeof value === "string" ? value : "");

export function tenancyFormOf(row: Income | null, date: string): TenancyForm {
  const data = parseJsonObject(row?.data);
  const raises = Array.isArray(data.raises) ? (data.raises as JsonObject[]) : [];
  return {
    tenant: text(data.tenant),
    start: row?.start || date,
    end: row?.end_date ?? "",
    amount: row ? String(row.amount) : "",
    frequency: row?.frequency || "monthly",
    deposit: text(data.deposit),
    leaseStart: text(data.lease_start) || row?.start || date,
    leaseEnd: text(data.lease_end),
    pct: text(data.escalation_pct) || "5",
    months: text(data.escalation_months) || "11",
    agreementDocId: typeof data.agreement_doc_id === "number" ? data.agreement_doc_id : null,
    raises: raises.map((raise) => ({ from: text(raise.from), amount: text(raise.amount) })),
  };
}

const positive = (value: string) => {
  const n = parseAmount(value) ?? 0;
  return n > 0 ? n : null;
};

/** The raises the agreement's clause gives from moving in up to the move-out or the date, whichever is first. */
export function agreementRaises(form: TenancyForm, date: string): IncomeRaise[] {
  const pct = positive(form.pct);
  const months = positive(form.months);
  const amount = positive(form.amount);
  if (!pct || !months || !amount) return [];
  const until = form.end && form.end < date ? form.end : date;
  return rentRaisesFromEscalation(form.start, amount, pct, months, until);
}

/** The typed raises; with none typed and a raise clause, the clause's raises. */
export function tenancyRaises(form: TenancyForm, date: string): IncomeRaise[] {
  const typed = form.raises
    .map((row) => ({ from: row.from, amount: parseAmount(row.amount) ?? 0 }))
    .filter((raise) => raise.from && raise.amount > 0);
  const raises = typed.length > 0 ? typed : agreementRaises(form, date);
  return raises.sort((a, b) => (a.from < b.from ? -1 : a.from > b.from ? 1 : 0));
}

/** A generated name follows the tenant; a name the user gave the row is kept. */
export function rentRowName(currentName: string | null, propertyName: string, tenant: string): string {
  if (currentName !== null && !currentName.startsWith("Rent ·")) return currentName;
  return ["Rent", propertyName, tenant.trim()].filter(Boolean).join(" · ");
}

export type TenancyProperty = { id: number; name: string; memberId: number | null };

export function tenancyToSave(form: TenancyForm, row: Income | null, property: TenancyProperty, date: string): IncomeInput {
  const data: JsonObject = { ...parseJsonObject(row?.data), property_id: property.id };
  const put = (key: string, value: string | number | null) => {
    if (value === null || value === "") delete data[key];
    else data[key] = value;
  };
  put("tenant", form.tenant.trim());
  put("deposit", positive(form.deposit));
  put("lease_start", form.leaseStart);
  put("lease_end", form.leaseEnd);
  put("escalation_pct", positive(form.pct));
  put("escalation_months", positive(form.months));
  put("agreement_doc_id", form.agreementDocId);
  const raises = tenancyRaises(form, date);
  if (raises.length > 0) data.raises = raises;
  else delete data.raises;
  return {
    id: row?.id ?? null,
    member_id: row ? (row.member_id ?? property.memberId) : property.memberId,
    kind: "rent",
    name: rentRowName(row ? row.name : null, property.name, form.tenant),
    amount: parseAmount(form.amount) ?? 0,
    frequency: form.frequency,
    start: form.start,
    end_date: form.end || null,
    data,
  };
}
