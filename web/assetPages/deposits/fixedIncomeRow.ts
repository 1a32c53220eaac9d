// One fixed-income holding as a row of the fixed-income page's tables: the
// figures its columns, filters, ladder and totals read.
import {
  annuityStatus,
  apyStatus,
  type AssetType,
  assetTypeOf,
  bondValue,
  defaultSchemeRates,
  fdMaturityValue,
  fdSummary,
  fyOf,
  type ManualHolding,
  npsAllocation,
  rdValue,
  type SchemeRateKey,
  withPostOfficeDefaults,
} from "../../finance";
import { addMonths, daysBetween } from "../../format";
import { formatTimeLeft } from "../timeLeft";

export type FixedIncomeRow = {
  id: number;
  name: string;
  memberId: number | null;
  closed: boolean;
  due: string | null;
  value: number;
  search: string;
  groups: { institution: string; year: string };
  m: ManualHolding;
  t: AssetType;
  invested: number;
  gain: number;
  /** Percent a year, or null. */
  rate: number | null;
  start: string | null;
  atMaturity: number;
  /** The share of the term gone, 0 to 100. */
  pct: number;
  termLabel: string;
  balanceOn: string | null;
  stale: boolean;
  next: { date: string; amount: number; label: string } | null;
  xirr: number | null;
  /** Renewed terms before the current one. */
  renewals: number;
};

const staleDays = 180;
/** Sukanya Samriddhi accounts run 21 years from opening. */
const ssyMonths = 252;
const ppfYears = 15;

const text = (value: unknown) => (typeof value === "string" ? value.slice(0, 10) : "");
const num = (value: unknown) => {
  const n = Number(value);
  return Number.isFinite(n) ? n : 0;
};
const clamp = (n: number, low: number, high: number) => Math.min(high, Math.max(low, n));

export const depositGroupTypes = new Set(["fd", "small_saving", "rd", "bond"]);

/** The rupees of an asset held in another currency; savings balances are shown as held. */
function fxFactor(m: ManualHolding, date: string, fxAt: (currency: string, date: string) => number): number {
  if (m.asset.currency === "INR" || !m.asset.currency || m.asset.type === "savings") return 1;
  const rate = fxAt(m.asset.currency, date);
  return Number.isFinite(rate) ? rate : 0;
}

type Term = { start: string; end: string };

function termShare(term: Term, closed: boolean, today: string): number {
  if (closed) return 100;
  const length = Math.max(1, daysBetween(term.start, term.end));
  return clamp((daysBetween(term.start, today) / length) * 100, 0, 100);
}

function timeLabel(term: Term, closed: boolean, today: string): string {
  if (closed) return "Closed";
  const left = daysBetween(today, term.end);
  return left > 0 ? `${formatTimeLeft(left)} left` : "Matured";
}

/** The date's financial year counted from the opening one, 1 to 15 whatever the date. */
export function ppfYearOf(opened: string, today: string): number {
  return clamp(fyOf(today) - fyOf(opened) + 1, 1, ppfYears);
}

/** A PPF account matures on 1 April sixteen financial years after the one it was opened in. */
export function ppfMaturity(opened: string): string {
  return `${fyOf(opened) + ppfYears + 1}-04-01`;
}

/**
 * `schemeRates` holds the owner's rates as fractions, only where set;
 * `fxAt` gives rupees per unit of a currency on a date (0 when unknown).
 */
export function fixedIncomeRow(
  m: ManualHolding,
  today: string,
  schemeRates: Partial<Record<SchemeRateKey, number>>,
  fxAt: (currency: string, date: string) => number,
): FixedIncomeRow {
  const t = assetTypeOf(m.asset.type)!;
  const type = t.type;
  const closed = m.asset.is_closed === 1;
  const institution = (m.asset.institution ?? "").trim();
  const idValue = t.idField ? String(m.data[t.idField] ?? "") : "";
  const fx = fxFactor(m, today, fxAt);
  const row: FixedIncomeRow = {
    id: m.asset.id,
    name: m.asset.name,
    memberId: m.asset.member_id,
    closed,
    due: m.maturity,
    value: m.value,
    search: [institution, idValue, String(m.data.scheme ?? "")].join(" "),
    groups: { institution: institution || "—", year: "" },
    m,
    t,
    invested: m.invested,
    gain: m.value - m.invested,
    rate: null,
    start: null,
    atMaturity: 0,
    pct: 0,
    termLabel: "",
    balanceOn: null,
    stale: false,
    next: null,
    xirr: m.xirr,
    renewals: Array.isArray(m.data.history) ? m.data.history.length : 0,
  };
  const setTerm = (start: string, end: string, label?: string) => {
    if (!start || !end || !(end > start)) return;
    row.start = start;
    row.due = end;
    row.pct = termShare({ start, end }, closed, today);
    row.termLabel = label ?? timeLabel({ start, end }, closed, today);
  };
  const setBalance = () => {
    row.balanceOn = text(m.data.as_of) || null;
    row.stale = row.balanceOn !== null && daysBetween(row.balanceOn, today) > staleDays;
  };

  if (type === "fd" || type === "small_saving") {
    const data = type === "small_saving" ? withPostOfficeDefaults(m.data) : m.data;
    const summary = fdSummary(data, today);
    const last = summary.terms.at(-1);
    const closedOn = text((data.closed as { date?: unknown } | undefined)?.date);
    row.value = (closed ? (summary.redeemed ?? 0) : summary.value) * fx;
    row.invested = summary.invested * fx;
    row.gain = summary.gain * fx;
    row.rate = last ? last.rate : num(data.rate) || null;
    row.atMaturity = (closed ? (summary.redeemed ?? 0) : last ? fdMaturityValue(data, last) : 0) * fx;
    row.xirr = summary.xirr;
    setTerm(last?.start || text(data.start), last?.maturity || text(data.maturity));
    if (closedOn) row.due = closedOn;
    else if (!row.due) row.due = last?.maturity || text(data.maturity) || null;
  } else if (type === "rd") {
    const start = text(m.data.start);
    const months = num(m.data.months);
    const maturity = start && months > 0 ? addMonths(start, months) : "";
    row.rate = num(m.data.rate) || null;
    if (maturity) {
      row.atMaturity = rdValue({ installment: num(m.data.installment), rate: num(m.data.rate) / 100, start, months }, maturity).value * fx;
      setTerm(start, maturity);
    }
  } else if (type === "bond") {
    row.rate = num(m.data.coupon) || null;
    const maturity = text(m.data.maturity);
    setTerm(text(m.data.issue_date), maturity);
    row.atMaturity =
      (m.data.coupon_freq === "cumulative" && maturity ? bondValue(m.data, maturity).value : num(m.data.face_value) * (num(m.data.units) || 1)) * fx;
    row.xirr = bondValue(m.data, today).xirr;
  } else if (type === "epf" || type === "ppf" || type === "nps" || type === "ssy") {
    const stored = num(m.data.rate);
    row.rate = stored > 0 ? stored : Number((((schemeRates[type] ?? defaultSchemeRates[type]) as number) * 100).toFixed(2));
    setBalance();
    const opened = text(m.data.opened);
    if (type === "ppf" && opened) setTerm(opened, ppfMaturity(opened), closed ? "Closed" : `Year ${ppfYearOf(opened, today)} of ${ppfYears}`);
    if (type === "ssy" && opened) setTerm(opened, addMonths(opened, ssyMonths));
    if (type === "nps" && npsAllocation(m.data) !== null) row.search += " statement";
  } else if (type === "savings") {
    setBalance();
    row.gain = 0;
  } else if (type === "annuity") {
    const status = annuityStatus(m.data, today);
    if (status.next) row.next = { date: status.next, amount: num(m.data.pension), label: "Pension" };
    row.atMaturity = status.received;
    row.xirr = status.xirr;
    setTerm(text(m.data.start), text(m.data.end));
  } else if (type === "apy") {
    const status = apyStatus(m.data, today);
    if (status.next) row.next = { date: status.next, amount: num(m.data.contribution), label: "Contribution" };
    setTerm(text(m.data.start), text(m.data.pension_from));
    row.gain = 0;
  }
  row.groups.year = row.due ? `Matures ${row.due.slice(0, 4)}` : "No maturity date";
  return row;
}

/** The mean rate of the rows that have one, weighted by their values; null when none has. */
export function valueWeightedRate(rows: readonly Pick<FixedIncomeRow, "rate" | "value">[]): number | null {
  const rated = rows.filter((row) => row.rate !== null);
  const weight = rated.reduce((total, row) => total + row.value, 0);
  if (rated.length === 0 || weight <= 0) return null;
  return rated.reduce((total, row) => total + (row.rate ?? 0) * row.value, 0) / weight;
}
