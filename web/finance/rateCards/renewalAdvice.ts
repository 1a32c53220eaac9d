// The choices when a deposit is renewed today, and which one pays best.
import { daysBetween, yearsBetween } from "../../format";
import { growthFactor, isDayCount } from "../maths";
import { cardOn, latestCard } from "./rateCards";
import type { Bank, RateCard, RateScheme, RateSlab } from "./rateCardTypes";
import { bestSlabFor, slabCovers, slabReachesOneYear } from "./rateSlab";
import { addTenor } from "./tenor";

export type RenewalOption = {
  /** Tenor text: "1y" for rows that begin under a year, else the row's start. */
  length: string;
  maturity: string;
  rate: number;
  value: number;
  slab: RateSlab;
};

export type RenewalElsewhere = { bank: Bank; card: RateCard; rate: number; slab: RateSlab };

export type RenewalAdvice = {
  date: string;
  amount: number;
  card: RateCard;
  /** The last date the card is known to have been in force. */
  seen: string;
  /** More than 120 days between `seen` and the date. */
  stale: boolean;
  options: RenewalOption[];
  best: RenewalOption | null;
  oneYear: RenewalOption | null;
  /** The rate (percent) a renewal after one year must pay to catch up with `best`. */
  breakeven: number | null;
  elsewhere: RenewalElsewhere[];
};

const staleAfterDays = 120;
const sameRate = 0.000000001;

/** One option per maturity: the card's rows of a year or longer, each at its shortest tenor. */
export function renewalOptions(
  card: RateCard,
  date: string,
  amount: number,
  compounding = "quarterly",
  nre = false,
  dayCount?: string,
): RenewalOption[] {
  const oneYear = addTenor(date, "1y");
  const options: RenewalOption[] = [];
  for (const slab of card.slabs) {
    if (!slabReachesOneYear(slab, date)) continue;
    const length = addTenor(date, slab.from) < oneYear ? "1y" : slab.from;
    const maturity = addTenor(date, length);
    if (!slabCovers(slab, date, maturity) || (nre && maturity < oneYear)) continue;
    const value = amount * growthFactor(slab.rate / 100, date, maturity, compounding, dayCount);
    options.push({ length, maturity, rate: slab.rate, value, slab });
  }
  options.sort((a, b) => (a.maturity < b.maturity ? -1 : a.maturity > b.maturity ? 1 : b.rate - a.rate));
  return options.filter((option, i) => i === 0 || option.maturity !== options[i - 1].maturity);
}

export function renewalAdvice(
  date: string,
  amount: number,
  bank: Bank | null,
  scheme: RateScheme,
  banks: Bank[],
  compounding = "quarterly",
): RenewalAdvice | null {
  const card = cardOn(bank, scheme, date) ?? latestCard(bank, scheme);
  if (!bank || !card) return null;
  const method = bank.interest_method?.day_count;
  const dayCount = method && isDayCount(method) ? method : undefined;
  const options = renewalOptions(card, date, amount, compounding, scheme === "nre", dayCount);

  // Options are in maturity order, so keeping the first of equal rates keeps the earlier maturity.
  let best: RenewalOption | null = null;
  for (const option of options) if (!best || option.rate > best.rate + sameRate) best = option;
  const oneYear = options.find((option) => option.length === "1y") ?? null;

  const seen = card.seen_until && card.seen_until > card.effective ? card.seen_until : card.effective;
  return {
    date,
    amount,
    card,
    seen,
    stale: daysBetween(seen, date) > staleAfterDays,
    options,
    best,
    oneYear,
    breakeven: best && oneYear ? breakevenRate(best, oneYear, compounding) : null,
    elsewhere: best ? renewalElsewhere(bank, scheme, banks, date, best.maturity) : [],
  };
}

function breakevenRate(best: RenewalOption, oneYear: RenewalOption, compounding: string): number | null {
  if (best.maturity <= oneYear.maturity || best.rate <= oneYear.rate) return null;
  const perYear = compounding === "monthly" ? 12 : compounding === "half-yearly" ? 2 : compounding === "yearly" ? 1 : 4;
  const years = yearsBetween(oneYear.maturity, best.maturity);
  return perYear * ((best.value / oneYear.value) ** (1 / (perYear * years)) - 1) * 100;
}

function renewalElsewhere(bank: Bank, scheme: RateScheme, banks: Bank[], date: string, maturity: string): RenewalElsewhere[] {
  const found: RenewalElsewhere[] = [];
  for (const other of banks) {
    if (other.bank === bank.bank) continue;
    const card = cardOn(other, scheme, date) ?? latestCard(other, scheme);
    const slab = bestSlabFor(card, date, maturity);
    if (card && slab) found.push({ bank: other, card, rate: slab.rate, slab });
  }
  return found.sort((a, b) => b.rate - a.rate);
}
