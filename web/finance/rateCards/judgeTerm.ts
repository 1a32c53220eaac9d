// Was a deposit term's rate what the bank's card paid that day, and could it
// have done better: a longer tenor on the same card, or another bank?
import { toNumber } from "../maths";
import { cardOn, cardUnconfirmed } from "./rateCards";
import type { Bank, RateCard, RateScheme, RateSlab } from "./rateCardTypes";
import { bestSlabFor, slabReachesOneYear } from "./rateSlab";

/** Rates closer than this (percentage points) count as the same: banks round to 0.05. */
export const rateTolerance = 0.049;

export type TermVerdict = "no_card" | "below_card" | "longer_paid_more" | "elsewhere_more" | "best";

export type ElsewhereRate = { bank: Bank; card: RateCard; rate: number; unconfirmed: boolean };

export type TermJudgement = {
  index: number;
  start: string;
  maturity: string;
  rate: number;
  card: RateCard | null;
  /** The card's rate for the term's own tenor. */
  cardRate: number | null;
  /** The best row of the card for a year or longer. */
  bestOnCard: RateSlab | null;
  elsewhere: ElsewhereRate | null;
  unconfirmed: boolean;
  verdict: TermVerdict;
};

export type JudgedTerm = { start?: string | null; maturity?: string | null; rate?: unknown };

export function judgeTerm(
  index: number,
  term: JudgedTerm,
  bank: Bank | null,
  scheme: RateScheme,
  banks: Bank[],
): TermJudgement {
  const start = term.start ?? "";
  const maturity = term.maturity ?? "";
  const rate = toNumber(term.rate);
  const card = start ? cardOn(bank, scheme, start) : null;
  const judgement: TermJudgement = {
    index,
    start,
    maturity,
    rate,
    card,
    cardRate: null,
    bestOnCard: null,
    elsewhere: null,
    unconfirmed: cardUnconfirmed(card, start),
    verdict: "no_card",
  };
  if (!card || !maturity) return judgement;

  judgement.cardRate = bestSlabFor(card, start, maturity)?.rate ?? null;
  for (const slab of card.slabs) {
    if (slabReachesOneYear(slab, start) && (!judgement.bestOnCard || slab.rate > judgement.bestOnCard.rate)) {
      judgement.bestOnCard = slab;
    }
  }
  judgement.elsewhere = bestElsewhere(bank, scheme, banks, start, maturity);

  const { cardRate, bestOnCard, elsewhere } = judgement;
  if (cardRate !== null && rate < cardRate - rateTolerance) judgement.verdict = "below_card";
  else if (bestOnCard && bestOnCard.rate > Math.max(rate, cardRate ?? 0) + rateTolerance) judgement.verdict = "longer_paid_more";
  else if (elsewhere && elsewhere.rate > rate + rateTolerance) judgement.verdict = "elsewhere_more";
  else judgement.verdict = "best";
  return judgement;
}

function bestElsewhere(
  bank: Bank | null,
  scheme: RateScheme,
  banks: Bank[],
  start: string,
  maturity: string,
): ElsewhereRate | null {
  let best: ElsewhereRate | null = null;
  for (const other of banks) {
    if (other.bank === bank?.bank) continue;
    const card = cardOn(other, scheme, start);
    const slab = bestSlabFor(card, start, maturity);
    if (card && slab && (!best || slab.rate > best.rate)) {
      best = { bank: other, card, rate: slab.rate, unconfirmed: cardUnconfirmed(card, start) };
    }
  }
  return best;
}
