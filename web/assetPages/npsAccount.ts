// The figures of a pension account's page: its rate, key figures, the
// statements it was built from and its contributions by financial year.
import { defaultSchemeRates, fyOf, type ManualHolding, npsFyContributions, npsGain, storedDate, storedList, storedText, toNumber } from "../finance";
import { formatDate, formatMoney, formatPct, fyLabel } from "../format";
import type { Kpi } from "./detailFigures";

type Data = Record<string, unknown>;


/** The account's own rate, else the owner's setting, else the built-in one; a fraction. */
export function npsRate(data: Data, setting: number | null): number {
  if (data.rate !== undefined && data.rate !== null && data.rate !== "" && Number.isFinite(Number(data.rate))) return Number(data.rate) / 100;
  return setting ?? defaultSchemeRates.nps;
}

export function npsKpis(m: ManualHolding, rate: number, estimatedXirr: number | null): Kpi[] {
  const data = m.data;
  const asOf = storedDate(data.as_of);
  const contributed = toNumber(data.contributed);
  const withdrawn = toNumber(data.withdrawn);
  const gain = npsGain(m.value, contributed, withdrawn);
  const balance = toNumber(data.balance);
  const statementXirr = data.statement_xirr === undefined || data.statement_xirr === null ? null : Number(data.statement_xirr);
  const valueSub = !asOf
    ? "no balance yet"
    : m.estimated
      ? `${formatMoney(balance)} on ${formatDate(asOf)}, then ${formatPct(rate, 0)} a year assumed`
      : `as of ${formatDate(asOf)}`;
  const returnKpi: Kpi =
    statementXirr !== null && Number.isFinite(statementXirr)
      ? { label: "Return", value: formatPct(statementXirr), sub: `XIRR from Protean, to ${formatDate(asOf)}` }
      : estimatedXirr !== null
        ? { label: "Return", value: formatPct(estimatedXirr), sub: "XIRR, estimated from the balances recorded" }
        : { label: "Return", value: "—", sub: "import a statement to see it" };
  return [
    { label: "Value today", value: formatMoney(m.value), sub: valueSub },
    { label: "Contributed", value: formatMoney(contributed), sub: withdrawn > 0 ? `${formatMoney(withdrawn)} withdrawn` : "since the account opened" },
    {
      label: "Gain",
      value: formatMoney(Math.abs(gain)),
      sub: contributed > 0 ? `${gain >= 0 ? "+" : "−"}${formatPct(Math.abs(gain) / contributed)} on what went in` : undefined,
      tone: gain >= 0 ? "gain" : "loss",
    },
    returnKpi,
  ];
}

export type StatementRow = { date: string; value: number; contributed: number; gain: number; putIn: number | null; grew: number | null };

/**
 * Statement points, newest first, each with what changed since the one
 * before. A point stored before points kept their withdrawals takes the
 * account's withdrawn total when it is the account's latest statement.
 */
export function statementRows(data: Data): StatementRow[] {
  const asOf = storedDate(data.as_of);
  const points = storedList(data.points)
    .map((point) => {
      const date = storedDate(point.date);
      const withdrawn = point.withdrawn !== undefined ? toNumber(point.withdrawn) : date === asOf ? toNumber(data.withdrawn) : 0;
      return { date, value: toNumber(point.value), contributed: toNumber(point.contributed), withdrawn };
    })
    .filter((point) => point.date)
    .sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
  return points
    .map(({ withdrawn, ...point }, i) => {
      const before = points[i - 1];
      const putIn = before ? point.contributed - before.contributed : null;
      return {
        ...point,
        gain: npsGain(point.value, point.contributed, withdrawn),
        putIn,
        grew: before && putIn !== null ? npsGain(point.value - before.value, putIn, withdrawn - before.withdrawn) : null,
      };
    })
    .reverse();
}

export type ContributionYear = {
  fy: number;
  label: string;
  partial: boolean;
  own: number;
  employer: number;
  items: { ref: string; date: string; particulars: string; employee: number; employer: number; total: number }[];
};

/** Financial years from the contributions' dates and the statement periods' starts, newest first. */
export function contributionYears(data: Data, asOf: string): ContributionYear[] {
  const contributions = storedList(data.contributions);
  const dates = [...contributions.map((c) => storedDate(c.date)), ...storedList(data.periods).map((p) => storedDate(p.from))].filter(Boolean);
  const years = [...new Set(dates.map(fyOf))].sort((a, b) => b - a);
  return years.map((fy) => {
    const sums = npsFyContributions(data, fy, asOf);
    const items = contributions
      .filter((c) => storedDate(c.date) && fyOf(storedDate(c.date)) === fy)
      .map((c, i) => ({
        ref: storedText(c.ref) || `${fy}-${i}`,
        date: storedDate(c.date),
        particulars: storedText(c.particulars),
        employee: toNumber(c.employee),
        employer: toNumber(c.employer),
        total: toNumber(c.total) || toNumber(c.employee) + toNumber(c.employer),
      }))
      .sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
    return { fy, label: fyLabel(fy), partial: !sums.covered, own: sums.own, employer: sums.employer, items };
  });
}

export type NpsWithdrawalRow = { ref: string; date: string; particulars: string; amount: number };

/** The money taken out of the account, newest first. */
export function npsWithdrawals(data: Data): NpsWithdrawalRow[] {
  return storedList(data.withdrawals)
    .map((row, i) => ({ ref: storedText(row.ref) || `w-${i}`, date: storedDate(row.date), particulars: storedText(row.particulars), amount: toNumber(row.amount) }))
    .filter((row) => row.date)
    .sort((a, b) => (a.date < b.date ? 1 : a.date > b.date ? -1 : 0));
}

export const npsClasses = [
  { key: "E", label: "Equity" },
  { key: "C", label: "Corporate bonds" },
  { key: "G", label: "Government securities" },
  { key: "A", label: "Alternative assets" },
] as const;

export type SchemeLine = { key: string; label: string; letter: string; share: number; pfm: string; units: number; nav: number; value: number; place: number };

/** The scheme split in class order; each class keeps its place, and so its colour, whichever classes are held. */
export function schemeLines(data: Data, shares: Record<string, number>): SchemeLine[] {
  const schemes = storedList(data.schemes);
  return npsClasses.flatMap((cls, place) =>
    schemes
      .filter((scheme) => scheme.assetClass === cls.key)
      .map((scheme) => ({
        key: `${cls.key}-${storedText(scheme.pfm)}`,
        label: cls.label,
        letter: cls.key,
        share: shares[cls.key] ?? 0,
        pfm: storedText(scheme.pfm),
        units: toNumber(scheme.units),
        nav: toNumber(scheme.nav),
        value: toNumber(scheme.value),
        place,
      })),
  );
}
