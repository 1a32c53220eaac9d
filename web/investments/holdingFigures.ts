// The four headline figures of a holding's page.
import type { CostPerUnit, Position } from "../finance";
import { daysBetween, formatDate, formatMoney, formatPct, formatUnits, formatYearlyReturn } from "../format";
import { positionGain } from "./groupSummary";
import { formatUnitPrice } from "./unitPrice";

export type HoldingFigure = { label: string; value: string; sub: string; tone?: number; title?: string };

/** A share's close older than this is a last price, not today's. */
const lastPriceDays = 7;

function valueFigure(pos: Position, today: string): HoldingFigure {
  if (pos.closed) return { label: "Sold for", value: formatMoney(pos.proceeds), sub: "all units sold or switched out" };
  const share = pos.instrument.kind === "stock" || pos.instrument.kind === "etf";
  const old = share && pos.priceDate !== null && daysBetween(pos.priceDate, today) > lastPriceDays;
  let sub: string;
  if (pos.noFx) sub = `No ${pos.instrument.currency} exchange rate yet`;
  else if (pos.noPrice || pos.price === null) sub = "No price yet";
  else sub = `${formatUnits(pos.units)} units × ${formatUnitPrice(pos.price, pos.instrument.currency)} · ${formatDate(pos.priceDate)}`;
  return { label: old ? "Value · last price" : "Value today", value: formatMoney(pos.value), sub };
}

function investedFigure(pos: Position, cost: CostPerUnit): HoldingFigure {
  const figure = { label: "Invested", value: formatMoney(pos.invested) };
  if (pos.shortUnits > 0) return { ...figure, sub: `${formatUnits(pos.shortUnits)} units sold with no purchase on record` };
  if (!pos.closed && cost.buys.length > 1 && cost.perUnit !== null) {
    const noun = pos.instrument.kind === "mf" ? "unit" : "share";
    return {
      ...figure,
      sub: `avg ${formatUnitPrice(cost.perUnit, pos.instrument.currency)} a ${noun} · ${cost.buys.length} buys`,
      title: "What you paid for the units you hold ÷ those units (sold units leave oldest first)",
    };
  }
  return { ...figure, sub: "cost of units held (first in, first out)" };
}

function gainFigure(pos: Position): HoldingFigure {
  const gain = positionGain(pos);
  const parts: string[] = [];
  if (!pos.closed && pos.invested > 0) parts.push(`${gain > 0 ? "+" : ""}${formatPct(gain / pos.invested)} on cost`);
  if (pos.dividends > 0) parts.push(`plus ${formatMoney(pos.dividends)} dividends`);
  return { label: pos.closed ? "Realised" : "Gain", value: formatMoney(gain), sub: parts.join(" · "), tone: gain };
}

export function holdingFigures(pos: Position, cost: CostPerUnit, today: string): HoldingFigure[] {
  return [
    valueFigure(pos, today),
    investedFigure(pos, cost),
    gainFigure(pos),
    { label: "XIRR", value: formatYearlyReturn(pos.xirr), sub: "a year, on actual dates", tone: pos.xirr ?? undefined },
  ];
}
