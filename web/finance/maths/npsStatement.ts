// Folding a pension (NPS) statement into an `nps` asset's data.
import { type StoredData, storedList } from "./storedFields";

export type NpsContribution = {
  date: string;
  particulars: string;
  employee: number;
  employer: number;
  total: number;
  ref: string;
};

/** Money taken out of the account: stored apart, so it never reads as a contribution. */
export type NpsWithdrawal = { date: string; particulars: string; amount: number; ref: string };

export type NpsScheme = { assetClass: "E" | "C" | "G" | "A"; pfm: string; units: number; nav: number; value: number };

/** A pension statement as the import reads it. */
export type NpsStatement = {
  contributions: NpsContribution[];
  /** Absent: the statement names none. */
  withdrawals?: NpsWithdrawal[];
  period: { from: string; to: string };
  value: number;
  totalContribution: number;
  totalWithdrawal: number;
  charges: number | null;
  xirr: number | null;
  schemeChoice?: string | null;
  schemes: NpsScheme[];
  navDate: string;
  pran: string;
  tier: string;
};

/** What a pension account gained: money taken out was part of what it grew to. */
export function npsGain(value: number, contributed: number, withdrawn: number): number {
  return value - contributed + withdrawn;
}

function byText<K extends string>(key: K) {
  return (a: Partial<Record<K, unknown>>, b: Partial<Record<K, unknown>>) => {
    const x = String(a[key] ?? "");
    const y = String(b[key] ?? "");
    return x < y ? -1 : x > y ? 1 : 0;
  };
}

/**
 * The data with the statement merged in (the input is not changed): new
 * contributions and withdrawals (each by `ref`), the statement's closing point (with what had
 * been withdrawn by then, so its gain reads as the statement's) and period. The
 * balance and summary keys are replaced only by a statement at least as
 * recent as the stored `as_of` (`newer`), so importing an old statement
 * never rolls the balance back.
 */
export function mergeNpsStatement(data: StoredData, statement: NpsStatement): { data: StoredData; added: number; newer: boolean } {
  const merged: StoredData = { ...data };
  const stored = storedList(data.contributions);
  const knownRefs = new Set(stored.map((c) => c.ref));
  const fresh = statement.contributions
    .filter((c) => !knownRefs.has(c.ref))
    .map(({ date, particulars, employee, employer, total, ref }) => ({ date, particulars, employee, employer, total, ref }));
  merged.contributions = [...stored, ...fresh].sort(byText("date"));
  const storedWithdrawals = storedList(data.withdrawals);
  const knownWithdrawals = new Set(storedWithdrawals.map((w) => w.ref));
  const freshWithdrawals = (statement.withdrawals ?? [])
    .filter((w) => !knownWithdrawals.has(w.ref))
    .map(({ date, particulars, amount, ref }) => ({ date, particulars, amount, ref }));
  if (storedWithdrawals.length || freshWithdrawals.length) merged.withdrawals = [...storedWithdrawals, ...freshWithdrawals].sort(byText("date"));

  const { from, to } = statement.period;
  merged.points = [
    ...storedList(data.points).filter((point) => point.date !== to),
    { date: to, value: statement.value, contributed: statement.totalContribution, withdrawn: statement.totalWithdrawal },
  ].sort(byText("date"));

  const periods = storedList(data.periods);
  if (!periods.some((p) => p.from === from && p.to === to)) periods.push({ from, to });
  merged.periods = periods.sort(byText("to"));

  merged.pran = statement.pran;
  merged.tier = statement.tier;

  const storedAsOf = typeof data.as_of === "string" ? data.as_of : "";
  const newer = !storedAsOf || to >= storedAsOf;
  if (newer) {
    merged.balance = statement.value;
    merged.as_of = to;
    merged.contributed = statement.totalContribution;
    merged.withdrawn = statement.totalWithdrawal;
    if (statement.charges != null) merged.charges = statement.charges;
    if (statement.xirr != null) merged.statement_xirr = statement.xirr;
    else delete merged.statement_xirr;
    if (statement.schemeChoice) merged.scheme_choice = statement.schemeChoice;
    merged.schemes = statement.schemes.map(({ assetClass, pfm, units, nav, value }) => ({ assetClass, pfm, units, nav, value }));
    merged.nav_date = statement.navDate;
    merged.source = "Protean statement";
  }
  return { data: merged, added: fresh.length, newer };
}
