// The renewal in detail: what each length pays on the bank's card, which
// pays most and what that choice asks of the one-year alternative.
import { type Bank, type RateScheme, type RenewalAdvice, tenorLabel } from "../../finance";
import { formatDate, formatMonth, formatMoneyShort } from "../../format";
import { betterElsewhere, cardCheckedLongAgo, formatRatePct, schemeLabel } from "./rateCheck";

/** `lead` is drawn in bold before `text`. */
export type BestOptionText = { lead: string; text: string };

export type RenewalOptionsText = {
  heading: string;
  /** Null when the card has no rates for a year or longer. */
  best: BestOptionText | null;
  /** About the card's age: a warning when it was checked long ago, else a reminder that it may change. */
  cardNote: { text: string; warning: boolean } | null;
  byLength: { text: string; best: boolean }[];
  /** "Other banks for …: …", or null when no other bank quotes the best length. */
  otherBanks: string | null;
};

const otherBanksShown = 4;

export function renewalOptionsText(advice: RenewalAdvice, bank: Bank, scheme: RateScheme, matured: boolean, today: string): RenewalOptionsText {
  const { best, oneYear, breakeven } = advice;
  let bestText: BestOptionText | null = null;
  if (best) {
    let text = ` pays the most on ${bank.name}'s ${schemeLabel(scheme)} card`;
    if (best.slab.special) text += ` (${best.slab.special})`;
    text += `: about ${formatMoneyShort(best.value)} on ${formatDate(best.maturity)} from ${formatMoneyShort(advice.amount)}.`;
    if (oneYear && breakeven !== null) {
      text += ` A 1-year FD at ${formatRatePct(oneYear.rate)} only comes out ahead if 1-year rates are above ${formatRatePct(breakeven)} when it matures in ${formatMonth(oneYear.maturity)}.`;
    }
    const better = betterElsewhere(advice);
    if (better) text += ` ${better.bank.name} pays ${formatRatePct(better.rate)} for the same length.`;
    bestText = { lead: `${tenorLabel(best.length)} at ${formatRatePct(best.rate)}`, text };
  }

  let cardNote: RenewalOptionsText["cardNote"] = null;
  if (cardCheckedLongAgo(advice, today)) {
    cardNote = {
      text: `${bank.name}'s newest card here was last checked on ${formatDate(advice.seen)}, and rates may have changed since. Check the bank's site and add today's card under Rate cards.`,
      warning: true,
    };
  } else if (!matured && advice.stale) {
    cardNote = { text: `From the card as of ${formatDate(advice.seen)}. Expect it to change before the renewal.`, warning: false };
  }

  return {
    heading: matured ? "Renewing now" : `At renewal on ${formatDate(advice.date)}`,
    best: bestText,
    cardNote,
    byLength: advice.options.map((option) => ({ text: `${tenorLabel(option.length)} ${formatRatePct(option.rate)}`, best: option === best })),
    otherBanks:
      best && advice.elsewhere.length > 0
        ? `Other banks for ${tenorLabel(best.length)}: ${advice.elsewhere
            .slice(0, otherBanksShown)
            .map((other) => `${other.bank.name} ${formatRatePct(other.rate)}`)
            .join(" · ")}`
        : null,
  };
}
