// What the rate check says about a deposit: the summary lines drawn from
// the engine's verdicts on its terms, its renewal and its whole holding.
import {
  type Bank,
  compareWithRolling,
  type FdTerm,
  fdValueOn,
  judgeTerm,
  rateTolerance,
  type RateScheme,
  renewalAdvice,
  type RenewalAdvice,
  type RenewalElsewhere,
  type RollingComparison,
  type RollingStrategy,
  slabLabel,
  tenorLabel,
  type TermJudgement,
} from "../../finance";
import { daysBetween, formatDate, formatMoney } from "../../format";

/** A card seen longer ago than this is flagged as possibly out of date. */
const staleCardDays = 120;

export const formatRatePct = (rate: number) => `${rate.toFixed(2)}%`;

export const schemeLabel = (scheme: RateScheme) => (scheme === "nre" ? "NRE" : "domestic");

export type RateCheckResult = { checks: TermJudgement[]; holding: RollingComparison; advice: RenewalAdvice | null; matured: boolean };

/** The engine's answers for a deposit whose bank and scheme are known. */
export function rateCheckOf(terms: readonly FdTerm[], closed: boolean, bank: Bank, scheme: RateScheme, banks: Bank[], compounding: string, today: string): RateCheckResult {
  const checks = terms.map((term, i) => judgeTerm(i, term, bank, scheme, banks));
  const holding = compareWithRolling(
    terms.map((term) => ({ ...term, day_count: term.day_count ?? null })),
    bank,
    scheme,
    today,
  );
  const last = terms.at(-1);
  const matured = !last?.maturity || last.maturity <= today;
  let advice: RenewalAdvice | null = null;
  if (!closed && last?.maturity) {
    const on = matured ? today : last.maturity;
    const amount = matured ? last.endValue : fdValueOn(last, last.maturity);
    advice = renewalAdvice(on, amount, bank, scheme, banks, compounding);
  }
  return { checks, holding, advice, matured };
}

/** More than the larger of ₹1 and 0.1 % of the actual value. */
export function beatsMeaningfully(value: number, actual: number): boolean {
  return value - actual > Math.max(1, 0.001 * Math.abs(actual));
}

/** The rolling strategy of highest value, the first on ties. */
export function bestStrategy(strategies: readonly RollingStrategy[]): RollingStrategy | null {
  return strategies.reduce<RollingStrategy | null>((best, strategy) => (!best || strategy.value > best.value ? strategy : best), null);
}

/** The other bank paying most for the best option's length, when it pays more than the best rate. */
export function betterElsewhere(advice: RenewalAdvice): RenewalElsewhere | null {
  const top = advice.elsewhere[0];
  return advice.best && top && top.rate > advice.best.rate + rateTolerance ? top : null;
}

/** The advice's card was last seen in force so long ago that its rates may have moved. */
export const cardCheckedLongAgo = (advice: RenewalAdvice, today: string) => daysBetween(advice.seen, today) > staleCardDays;

export function verdictText(check: TermJudgement): string {
  switch (check.verdict) {
    case "below_card":
      return `${formatRatePct((check.cardRate ?? 0) - check.rate)} below the card`;
    case "longer_paid_more":
      return `${check.bestOnCard ? slabLabel(check.bestOnCard) : ""} paid ${formatRatePct(check.bestOnCard?.rate ?? 0)}`;
    case "elsewhere_more":
      return `${check.elsewhere?.bank.name ?? ""} paid ${formatRatePct(check.elsewhere?.rate ?? 0)}`;
    case "best":
      return "Best on offer";
    default:
      return "No card for this date";
  }
}

/** A bank named "… Ltd." already ends the sentence. */
const sentence = (text: string) => (text.endsWith(".") ? text : `${text}.`);

/** `lead` goes before `text` in bold; `warning` after it in the warning colour. */
export type SummaryLine = { label: string; lead?: string; text: string; warning?: string };

/** The collapsed summary: the renewal, the past terms and the whole holding, as far as the cards reach. */
export function rateCheckSummary(result: RateCheckResult, bank: Bank, today: string): SummaryLine[] {
  const lines: SummaryLine[] = [];
  const { advice, checks, holding } = result;
  if (advice) {
    const label = result.matured ? "Renewing now" : `Renewal · ${formatDate(advice.date)}`;
    if (advice.best) {
      const better = betterElsewhere(advice);
      lines.push({
        label,
        lead: `${tenorLabel(advice.best.length)} at ${formatRatePct(advice.best.rate)}`,
        text: sentence(` pays the most at ${bank.name}${better ? `; ${better.bank.name} pays ${formatRatePct(better.rate)} for the same length` : ""}`),
        warning: cardCheckedLongAgo(advice, today) ? ` Card last checked ${formatDate(advice.seen)}.` : undefined,
      });
    } else {
      lines.push({ label, text: "The card has no rates for a year or longer." });
    }
  }
  const carded = checks.filter((check) => check.card !== null);
  if (carded.length > 0) {
    const best = carded.filter((check) => check.verdict === "best");
    let text: string;
    if (best.length === carded.length) text = carded.length === 1 ? "The term took the best rate on offer that day." : `All ${carded.length} terms took the best rate on offer that day.`;
    else {
      const others = carded.filter((check) => check.verdict !== "best");
      text = [
        `${best.length} of ${carded.length} took the best rate on offer.`,
        ...others.slice(0, 2).map((check) => `Term ${check.index + 1} at ${formatRatePct(check.rate)}: ${verdictText(check)}`),
      ].join(" · ");
      if (others.length > 2) text += ` · ${others.length - 2} more`;
    }
    lines.push({ label: "Past terms", text });
  }
  const top = bestStrategy(holding.strategies);
  if (holding.skipped === null && top && holding.actual !== null) {
    lines.push({
      label: "Whole holding",
      text: beatsMeaningfully(top.value, holding.actual)
        ? `${top.label} would have made ${formatMoney(top.value - holding.actual)} more by ${formatDate(holding.asOf)}.`
        : "Your terms did as well as rolling any single length.",
    });
  }
  return lines;
}

/** "A, B and C" from names. */
export function namesText(names: readonly string[]): string {
  return names.length <= 1 ? (names[0] ?? "") : `${names.slice(0, -1).join(", ")} and ${names.at(-1)}`;
}
