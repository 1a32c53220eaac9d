// The property page's headline figures.
import type { Kpi } from "../../charts";
import { monthlyRentNow, type PropertyInput, type PropertyPosition, propertyMonthCarry, propertyYields, rentOccupancy, rentReceipts } from "../../finance";
import { formatDate, formatMoney, formatPct, formatYearlyReturn } from "../../format";
import { emiCoverShare } from "./rentTerms";

export type PropertyKpiInput = {
  input: PropertyInput;
  position: PropertyPosition;
  date: string;
  area: number;
  unit: string;
  letOut: boolean;
};

function valueTile({ input, position, area, unit }: PropertyKpiInput): Kpi {
  if (position.sale) {
    return {
      label: "Sold",
      value: formatMoney((position.sale.price - position.sale.costs) * input.share),
      sub: `on ${formatDate(position.sale.date)}, after selling costs`,
    };
  }
  const latest = [...input.values].sort((a, b) => (a.date < b.date ? 1 : -1))[0];
  const valued = latest
    ? `valued ${formatDate(latest.date)}${latest.source ? ` · ${latest.source.toLowerCase()}` : ""}`
    : "no valuation yet: shown at cost";
  const perArea = area > 0 && input.share > 0 && position.value > 0 ? `${formatMoney(position.value / input.share / area)}/${unit}` : null;
  return { label: "Value today", value: formatMoney(position.value), sub: [valued, perArea].filter(Boolean).join(" · ") };
}

function costTile({ input, position }: PropertyKpiInput): Kpi {
  const loanPart =
    input.loans.length > 0
      ? `${formatMoney(position.interestPaid + position.loanCharges)} ${position.loanCharges > 0 ? "interest & loan fees" : "interest"}`
      : null;
  return {
    label: "All-in cost",
    value: formatMoney(position.allInCost),
    sub: [`${formatMoney(position.capital)} buying`, loanPart, `${formatMoney(position.running)} upkeep`].filter(Boolean).join(" · "),
  };
}

function rentTile({ input, date, letOut }: PropertyKpiInput): Kpi {
  const rent = monthlyRentNow(input.rents, date);
  if (rent > 0) {
    const carry = propertyMonthCarry(input, date.slice(0, 7));
    const covered = emiCoverShare(carry.rent, carry.emi);
    const gross = propertyYields(input, date, 0).grossYield;
    return {
      label: "Rent a month",
      value: formatMoney(rent),
      sub: [gross !== null && `${formatPct(gross)} gross yield`, covered !== null && `covers ${formatPct(covered, 0)} of the EMI`]
        .filter(Boolean)
        .join(" · "),
    };
  }
  const gap = rentOccupancy(input.rents, date).gaps.find((g) => g.open);
  if (gap) {
    const received = rentReceipts(input.rents, date).reduce((sum, r) => sum + r.amount, 0);
    return { label: "Rent a month", value: "Vacant", sub: `since ${formatDate(gap.from)} · ${formatMoney(received)} received in all` };
  }
  return { label: "Rent a month", value: "—", sub: letOut ? "add the tenant below" : "not let out" };
}

function returnTile({ input, position }: PropertyKpiInput): Kpi {
  const rate = position.propertyXirr;
  const tone = rate === null ? "" : rate >= 0 ? "text-primary" : "text-loss";
  return {
    label: "Return a year",
    value: rate === null ? "—" : <span className={tone}>{formatYearlyReturn(rate)}</span>,
    sub: input.loans.length > 0 && position.equityXirr !== null ? `on your own money ${formatYearlyReturn(position.equityXirr)}` : "as if paid in cash",
  };
}

export function propertyKpis(figures: PropertyKpiInput): Kpi[] {
  return [valueTile(figures), costTile(figures), rentTile(figures), returnTile(figures)];
}
