// The figures of a pension account's page: its rate, key figures, the
// statements it was built from and its contributions by financial year.
import { defaultSchemeRates, fyOf, npsFyContributions, type ManualHolding } from "../finance";
import { formatDate, formatMoney, formatPct, fyLabel } from "../shell/format";
import type { Kpi } from "./detailFigures";

type Data = Record<string, unknown>;

const num = (value: unknown) => {
  const n = Number(value);
  return Number.isFinite(n) ? n : 0;
};
const text = (value: unknown) => (typeof value === "string" ? value : "");
const list = (value: unknown): Data[] => (Array.isArray(value) ? value.filter((item): item is Data => typeof item === "object" && item !== null) : []);

/** The account's own rate, else the owner's setting, else the built-in one; a fraction. */
export function npsRate(data: Data, setting: number | null): number {
  if (data.rate !== undefined && data.rate !== null && data.rate !== "" && Number.isFinite(Number(data.rate))) return Number(data.rate) / 100;
  return setting ?? defaultSchemeRates.nps;
}

export function npsKpis(m: ManualHolding, rate: number, estimatedXirr: number | null): Kpi[] {
  const data = m.data;
  const asOf = text(data.as_of).slice(0, 10);
  const contributed = num(data.contributed);
  const withdrawn = num(data.withdrawn);
  const gain = m.value - contributed + withdrawn;
  const balance = num(data.balance);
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

/** Statement points, newest first, each with what changed since the one before. */
export function statementRows(data: Data): StatementRow[] {
  const points = list(data.points)
    .map((point) => ({ date: text(point.date).slice(0, 10), value: num(point.value), contributed: num(point.contributed) }))
    .filter((point) => point.date)
    .sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
  return points
    .map((point, i) => {
      const before = points[i - 1];
      const putIn = before ? point.contributed - before.contributed : null;
      return {
        ...point,
        gain: point.value - point.contributed,
        putIn,
        grew: before && putIn !== null ? point.value - before.value - putIn : null,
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
  const contributions = list(data.contributions);
  const dates = [...contributions.map((c) => text(c.date)), ...list(data.periods).map((p) => text(p.from))].map((d) => d.slice(0, 10)).filter(Boolean);
  const years = [...new Set(dates.map(fyOf))].sort((a, b) => b - a);
  return years.map((fy) => {
    const sums = npsFyContributions(data, fy, asOf);
    const items = contributions
      .filter((c) => text(c.date) && fyOf(text(c.date).slice(0, 10)) === fy)
      .map((c, i) => ({
        ref: text(c.ref) || `${fy}-${i}`,
        date: text(c.date).slice(0, 10),
        particulars: text(c.particulars),
        employee: num(c.employee),
        employer: num(c.employer),
        total: num(c.total) || num(c.employee) + num(c.employer),
      }))
      .sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
    return { fy, label: fyLabel(fy), partial: !sums.covered, own: sums.own, employer: sums.employer, items };
  });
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
  const schemes = list(data.schemes);
  return npsClasses.flatMap((cls, place) =>
    schemes
      .filter((scheme) => scheme.assetClass === cls.key)
      .map((scheme) => ({
        key: `${cls.key}-${text(scheme.pfm)}`,
        label: cls.label,
        letter: cls.key,
        share: shares[cls.key] ?? 0,
        pfm: text(scheme.pfm),
        units: num(scheme.units),
        nav: num(scheme.nav),
        value: num(scheme.value),
        place,
      })),
  );
}
