// The key figures of a manual asset's own page, worked out without React.
import { type AssetType, defaultSchemeRates, type FdSummary, type ManualHolding, type SchemeRateKey, storedDate, storedText } from "../finance";
import { daysBetween, formatDate, formatMoney, formatMoneyShort, formatPct } from "../format";
import { monthsBetween } from "./timeLeft";

export type Kpi = { label: string; value: string; sub?: string; tone?: "gain" | "loss" };

const schemeKeys = new Set<string>(["ppf", "epf", "nps", "ssy"]);

const secondLabels: Record<string, string> = {
  epf: "Contributed",
  ppf: "Contributed",
  ssy: "Contributed",
  nps: "Contributed",
  rd: "Paid in",
  apy: "Paid in",
  annuity: "Purchase price",
  gold: "Cost",
  sgb: "Cost",
  other_asset: "Cost",
  savings: "Balance",
};

export function secondFigureLabel(type: string): string {
  return secondLabels[type] ?? "Invested";
}

/** A stored number, or null when it is missing or unreadable (unlike toNumber's 0). */
const numberOrNull = (value: unknown) => {
  const n = typeof value === "number" ? value : Number(value);
  return Number.isFinite(n) ? n : null;
};
/** The rate typed on the asset, as a percent; null when blank or not a number. */
const typedRate = (data: Record<string, unknown>) => (data.rate === "" || data.rate == null ? null : numberOrNull(data.rate));
const record = (value: unknown) => (typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : null);

/** A scheme's rate: the account's own, else the owner's setting, else the built-in one. */
export function expectedReturn(type: string, data: Record<string, unknown>, rates: Partial<Record<SchemeRateKey, number>>): { rate: number; own: boolean } | null {
  if (!schemeKeys.has(type)) return null;
  const own = typedRate(data);
  if (own !== null) return { rate: own / 100, own: true };
  const key = type as SchemeRateKey;
  return { rate: rates[key] ?? defaultSchemeRates[key], own: false };
}

/** An open asset's last typed balance, when it is more than 180 days old. */
export function staleBalance(m: ManualHolding, type: AssetType, today: string): { text: string } | null {
  if (m.asset.is_closed === 1 || !type.asOfField) return null;
  const asOf = storedDate(m.data[type.asOfField]);
  if (!asOf) return null;
  const days = daysBetween(asOf, today);
  if (days <= 180) return null;
  const balance = numberOrNull(m.data.balance) ?? numberOrNull(m.data.current_value) ?? 0;
  return {
    text: `Last balance ${formatMoney(balance)} on ${formatDate(asOf)}, ${monthsBetween(days)} months ago. Values since then are estimated.`,
  };
}

function gainKpi(gain: number, invested: number): Kpi {
  return {
    label: "Gain",
    value: formatMoney(Math.abs(gain)),
    sub: invested > 0 ? `${formatPct(Math.abs(gain) / invested)} on what went in` : undefined,
    tone: gain >= 0 ? "gain" : "loss",
  };
}

export type DetailInputs = {
  m: ManualHolding;
  type: AssetType;
  /** A deposit's summary, already in rupees. */
  summary: FdSummary | null;
  rates: Partial<Record<SchemeRateKey, number>>;
  today: string;
};

/** The four tiles of a holding that is not a policy. */
export function assetKpis({ m, type, summary, rates, today }: DetailInputs): Kpi[] {
  const closing = record(m.data.closed);
  const asOf = type.asOfField ? storedDate(m.data[type.asOfField]) : "";
  const invested = summary?.invested ?? m.invested;
  const value = summary ? (summary.redeemed ?? summary.value) : m.value;
  const first: Kpi = closing
    ? {
        label: "Closed at",
        value: formatMoney(summary?.redeemed ?? numberOrNull(closing.amount) ?? m.value),
        sub: storedDate(closing.date) ? `on ${formatDate(storedDate(closing.date))}` : "closed",
      }
    : {
        label: "Value today",
        value: formatMoney(value),
        sub:
          m.estimated && asOf
            ? `estimated from the ${formatDate(asOf)} balance`
            : m.maturity && m.maturity >= today
              ? `matures ${formatDate(m.maturity)}`
              : asOf
                ? `as of ${formatDate(asOf)}`
                : undefined,
      };
  const second: Kpi = { label: secondFigureLabel(type.type), value: formatMoney(invested) };
  const gain = gainKpi(summary?.gain ?? m.value - invested, invested);
  return [first, second, gain, returnKpi(m, type, summary, rates)];
}

function returnKpi(m: ManualHolding, type: AssetType, summary: FdSummary | null, rates: Partial<Record<SchemeRateKey, number>>): Kpi {
  const xirr = m.xirr ?? summary?.xirr ?? null;
  if (xirr !== null) return { label: "XIRR", value: formatPct(xirr, 2), sub: summary && summary.tdsPaid > 0 ? "a year, after TDS" : "a year, on actual dates" };
  const expected = expectedReturn(type.type, m.data, rates);
  if (expected) {
    return { label: "Expected return", value: formatPct(expected.rate, 2), sub: expected.own ? "a year, as you set it" : "a year, the current rate" };
  }
  const rate = typedRate(m.data);
  return rate !== null ? { label: "Rate", value: `${rate.toFixed(2)}%`, sub: "a year" } : { label: "Rate", value: "—" };
}

const frequencyWords: Record<string, string> = { monthly: "monthly", quarterly: "quarterly", "half-yearly": "half-yearly", yearly: "yearly" };

export function insuranceKpis(m: ManualHolding, type: AssetType, today: string): Kpi[] {
  const health = type.type === "health";
  const cover = health ? numberOrNull(m.data.sum_insured) : (numberOrNull(m.data.sum_assured) ?? numberOrNull(m.data.sum_insured));
  const frequency = storedText(m.data.frequency) || "yearly";
  const due = type.nextDue?.(m.data, today) ?? null;
  const kpis: Kpi[] = [
    { label: health ? "Sum insured" : "Sum assured", value: formatMoneyShort(cover ?? 0), sub: "cover, not counted in net worth" },
    {
      label: "Premium",
      value: formatMoney(numberOrNull(m.data.premium) ?? 0),
      sub: health ? "a year" : frequency === "single" ? "one-off" : (frequencyWords[frequency] ?? frequency),
    },
    due ? { label: due.label, value: formatDate(due.date) } : { label: "Next due", value: "—" },
  ];
  if (type.type === "life") {
    const paid = numberOrNull(m.data.premiums_paid);
    kpis.push({ label: "Surrender value", value: formatMoney(m.value), sub: paid ? `${formatMoney(paid)} premiums paid` : undefined });
  } else if (health) {
    kpis.push({ label: "Policy since", value: formatDate(storedDate(m.data.start) || null) });
  } else {
    kpis.push({ label: "Cover ends", value: formatDate(storedDate(m.data.end_date) || null) });
  }
  return kpis;
}
