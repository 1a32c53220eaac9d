// One manual holding as a row of a category table: the figures every column,
// filter and total of the property, insurance and loan pages reads.
import {
  type AssetType,
  type LoanSummary,
  loanEmiDue,
  loanKindOf,
  loanSummary,
  type ManualHolding,
  storedDate,
  storedText,
  toNumber,
} from "../finance";
import { addMonths, daysBetween } from "../format";

export type CategoryRow = {
  id: number;
  name: string;
  /** null: held jointly. */
  memberId: number | null;
  closed: boolean;
  due: string | null;
  value: number;
  /** Extra text the search box looks through. */
  search: string;
  groups: { institution: string; kind: string };
  m: ManualHolding;
  t: AssetType;
  invested: number;
  gain: number;
  cover: number;
  /** A year's premiums. */
  premium: number;
  next: { date: string; amount: number } | null;
  valuedOn: string | null;
  stale: boolean;
  cagr: number | null;
  loanEmi: number;
  /** The share repaid, 0 to 1. */
  repaid: number;
  loan: LoanSummary | null;
  /** The name of the property a loan is linked to. */
  linked: string | null;
};

const paymentsPerYear: Record<string, number> = { yearly: 1, "half-yearly": 2, quarterly: 4, monthly: 12, single: 0 };

/** A policy's premiums in a year; a health premium is a yearly figure whatever its frequency says. */
export function yearlyPremium(holding: Pick<ManualHolding, "asset" | "data">): number {
  const premium = toNumber(holding.data.premium);
  if (holding.asset.type === "health") return premium;
  const frequency = storedText(holding.data.frequency) || "yearly";
  return premium * (paymentsPerYear[frequency] ?? 1);
}

/** Sovereign Gold Bonds mature eight years after issue. */
const sgbMonths = 96;
const staleDays = 180;

function dueOf(m: ManualHolding, t: AssetType, today: string): string | null {
  if (t.category === "insurance") return t.nextDue?.(m.data, today)?.date ?? null;
  if (t.type === "sgb") {
    const issued = storedDate(m.data.issue_date);
    return issued ? addMonths(issued, sgbMonths) : null;
  }
  return m.maturity;
}

function cagrOf(m: ManualHolding, t: AssetType, today: string): number | null {
  const bought = storedDate(m.data.purchase_date);
  if (t.type !== "real_estate" || !bought || m.invested <= 0) return null;
  const years = daysBetween(bought, today) / 365;
  if (years <= 1) return null;
  return (m.value / m.invested) ** (1 / years) - 1;
}

function repaidOf(m: ManualHolding, loan: LoanSummary | null): number {
  if (loan) return loan.repaidPct;
  const principal = toNumber(m.data.principal);
  return principal > 0 ? Math.max(0, 1 - m.value / principal) : 0;
}

/** `names` holds every open and closed manual asset's name by id, for a loan's linked property. */
export function categoryRow(m: ManualHolding, t: AssetType, today: string, names: ReadonlyMap<number, string>): CategoryRow {
  const closed = m.asset.is_closed === 1;
  const isLoan = t.type === "loan";
  const cover = (t.lifeCover?.(m.data) ?? 0) + (t.healthCover?.(m.data) ?? 0);
  const value = t.type === "term" || t.type === "health" ? cover : m.value;
  const loan = isLoan ? loanSummary(m.data, today) : null;
  const next = t.nextDue?.(m.data, today) ?? null;
  const valuedOn = storedDate(m.data.valued_on) || null;
  const institution = (m.asset.institution ?? "").trim();
  const propertyId = isLoan && m.data.property_id != null && m.data.property_id !== "" ? Number(m.data.property_id) : null;
  const kindText = storedText(m.data.kind) || storedText(m.data.form);
  return {
    id: m.asset.id,
    name: m.asset.name,
    memberId: m.asset.member_id,
    closed,
    due: dueOf(m, t, today),
    value,
    search: [
      m.asset.institution ?? "",
      t.idField ? storedText(m.data[t.idField]) : "",
      storedText(m.data.kind),
      storedText(m.data.form),
      storedText(m.data.address),
    ].join(" "),
    groups: { institution: institution || "—", kind: isLoan ? loanKindOf(m.data).label : kindText || "—" },
    m,
    t,
    invested: m.invested,
    gain: m.value - m.invested,
    cover,
    premium: yearlyPremium(m),
    next: next ? { date: next.date, amount: next.amount } : null,
    valuedOn,
    stale: valuedOn !== null && daysBetween(valuedOn, today) > staleDays,
    cagr: cagrOf(m, t, today),
    loanEmi: isLoan && !closed ? loanEmiDue(m.data, today) : 0,
    repaid: isLoan ? repaidOf(m, loan) : 0,
    loan,
    linked: propertyId !== null ? (names.get(propertyId) ?? null) : null,
  };
}
