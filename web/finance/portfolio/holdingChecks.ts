// Checks that appear only when the holdings give them a reason: demergers
// to record, shares whose prices stopped, out-of-date prices, currencies
// without a rate, and resident accounts kept by a member living abroad.
import { daysBetween, formatDate, formatNumber } from "../../format";
import { storedText } from "../maths";
import type { CheckInputs } from "./checkInputs";
import { counted, firstNames, holdingPagePath, shortInstrumentName } from "./checkText";
import type { PortfolioCheck, Position } from "./portfolioTypes";

/** A listed share unpriced this long has probably been delisted or renamed. */
const deadPriceDays = 7;

const names = (positions: readonly Position[]) => positions.map((position) => shortInstrumentName(position.instrument.name));

function demergerChecks({ demergers }: CheckInputs): PortfolioCheck[] {
  return demergers.map((suggestion) => ({
    id: `demerger-${suggestion.key}`,
    label: `${suggestion.name} demerged: add your ${suggestion.child} shares`,
    detail: `${formatNumber(suggestion.units)} shares · from ${formatDate(suggestion.date)}`,
    done: false,
    to: holdingPagePath(suggestion.key),
  }));
}

function deadPricePositions({ positions, asOf }: CheckInputs): Position[] {
  return positions.filter((position) => {
    const listed = (position.instrument.kind === "stock" || position.instrument.kind === "etf") && Boolean(position.instrument.symbol);
    return listed && (position.priceDate === null || daysBetween(position.priceDate, asOf) > deadPriceDays);
  });
}

function deadPricesCheck(dead: Position[]): PortfolioCheck[] {
  if (dead.length === 0) return [];
  const dates = dead.map((position) => position.priceDate).filter((date): date is string => date !== null).sort();
  const since = dates.length > 0 ? ` since ${formatDate(dates[0])}` : "";
  return [
    {
      id: "dead-prices",
      label: `${counted(dead.length, "holding has no price", "holdings have no price")}${since}`,
      detail: `${firstNames(names(dead))} · may be delisted or renamed`,
      done: false,
      to: dead.length === 1 ? holdingPagePath(dead[0].key) : "/investments",
    },
  ];
}

function pricesCheck({ positions, raw }: CheckInputs, outOfDate: Position[]): PortfolioCheck[] {
  if (positions.length === 0) return [];
  const none = outOfDate.length === 0;
  const updatedAt = raw.settings.prices_updated_at;
  return [
    {
      id: "prices",
      label: none ? "Prices are up to date" : counted(outOfDate.length, "price is out of date", "prices are out of date"),
      detail: !none ? firstNames(names(outOfDate)) : updatedAt ? `Updated ${updatedAt.slice(0, 16).replace("T", " ")}` : "Updated recently",
      done: none,
      to: "/investments",
    },
  ];
}

function fxCheck({ missingCurrencies }: CheckInputs): PortfolioCheck[] {
  if (missingCurrencies.size === 0) return [];
  const codes = [...missingCurrencies].sort().join(", ");
  return [
    {
      id: "fx",
      label: `No exchange rate for ${codes}`,
      detail: `Holdings in ${codes} count as zero until rates are fetched. Refresh prices.`,
      done: false,
      to: "/investments",
    },
  ];
}

function nriCheck({ raw, memberId, manual }: CheckInputs): PortfolioCheck[] {
  const abroad = new Set(
    raw.members.filter((member) => (memberId === null || member.id === memberId) && member.residency === "nri").map((member) => member.id),
  );
  if (abroad.size === 0) return [];
  const resident = manual
    .filter(
      (holding) =>
        (holding.asset.type === "savings" || holding.asset.type === "fd") &&
        holding.asset.member_id !== null &&
        abroad.has(holding.asset.member_id) &&
        (storedText(holding.data.account_kind) || "resident") === "resident",
    )
    .map((holding) => holding.asset.name);
  const none = resident.length === 0;
  return [
    {
      id: "nri",
      label: none ? "NRI accounts redesignated" : counted(resident.length, "resident account held by an NRI", "resident accounts held by an NRI"),
      detail: none
        ? "Every savings account and FD of an NRI is NRE, NRO or FCNR"
        : `${firstNames(resident)}: banks must convert these to NRO`,
      done: none,
      to: "/fixed",
    },
  ];
}

export function holdingChecks(inputs: CheckInputs): { checks: PortfolioCheck[]; staleCount: number } {
  const dead = deadPricePositions(inputs);
  const deadKeys = new Set(dead.map((position) => position.key));
  const outOfDate = inputs.positions.filter((position) => (position.stale || position.noPrice) && !deadKeys.has(position.key));
  return {
    checks: [...demergerChecks(inputs), ...deadPricesCheck(dead), ...pricesCheck(inputs, outOfDate), ...fxCheck(inputs), ...nriCheck(inputs)],
    staleCount: outOfDate.length,
  };
}
