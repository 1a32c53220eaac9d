// What a deposit's money would have made in plain rolling FDs of one tenor
// at the same bank, against what its actual chain of terms made.
import { daysBetween } from "../../format";
import { growthFactor, isDayCount, toNumber } from "../maths";
import { cardOn, latestCard } from "./rateCards";
import type { Bank, RateScheme } from "./rateCardTypes";
import { bestSlabFor } from "./rateSlab";
import { addTenor, tenorLabel } from "./tenor";

/** The fields of a deposit term the comparison reads. */
export type ComparedTerm = {
  start?: string | null;
  principal?: unknown;
  rate?: unknown;
  added?: unknown;
  payout?: string | null;
  compounding?: string | null;
  day_count?: string | null;
  status?: string;
  endDate?: string | null;
};

export type RollingSkip = "no_terms" | "payout" | "withdrawal" | "no_card";

export type RollingStrategy = { key: string; label: string; value: number; staleRolls: number };

export type RollingComparison = {
  /** Why there is no comparison, or null when there is one. */
  skipped: RollingSkip | null;
  asOf: string | null;
  actual: number | null;
  strategies: RollingStrategy[];
};

export const rollingTenors = ["1y", "2y", "3y", "5y"];
const maxRolls = 100;
// Without a `seen_until`, the newest card is trusted for this long after it took effect.
const latestCardTrustDays = 120;

export function compareWithRolling(
  terms: ComparedTerm[],
  bank: Bank | null,
  scheme: RateScheme,
  date: string,
): RollingComparison {
  const skip = (skipped: RollingSkip, asOf: string | null = null, actual: number | null = null): RollingComparison => ({
    skipped,
    asOf,
    actual,
    strategies: [],
  });
  const first = terms[0];
  if (!first?.start || !(toNumber(first.principal) > 0)) return skip("no_terms");
  if (terms.some((term) => term.payout === "payout")) return skip("payout");
  if (terms.some((term) => toNumber(term.added) < -1)) return skip("withdrawal");

  const last = terms[terms.length - 1];
  const end = last.status === "closed" && last.endDate ? last.endDate : date;
  const compounding = last.compounding || "quarterly";
  const dayCount = knownDayCount(last.day_count) ?? knownDayCount(bank?.interest_method?.day_count);

  const actual = actualValue(terms, end);
  if (!cardOn(bank, scheme, first.start)) return skip("no_card", end, actual);

  const money = [{ date: first.start, amount: toNumber(first.principal) }];
  for (const term of terms.slice(1)) {
    if (term.start && toNumber(term.added) > 1) money.push({ date: term.start, amount: toNumber(term.added) });
  }

  const strategies: RollingStrategy[] = [];
  for (const tenor of rollingTenors) {
    const rolls = money.map((sum) => rollToEnd(sum, tenor, { bank, scheme, end, compounding, dayCount }));
    if (rolls.some((roll) => roll === null)) continue;
    strategies.push({
      key: tenor,
      label: `Rolling ${tenorLabel(tenor)} FDs`,
      value: rolls.reduce((total, roll) => total + (roll?.value ?? 0), 0),
      staleRolls: rolls.reduce((total, roll) => total + (roll?.staleRolls ?? 0), 0),
    });
  }
  return { skipped: null, asOf: end, actual, strategies };
}

type RollSetting = { bank: Bank | null; scheme: RateScheme; end: string; compounding: string; dayCount?: string };

// One sum rolled over and over at the card rate of each roll's start; null when a roll finds no rate.
function rollToEnd(
  sum: { date: string; amount: number },
  tenor: string,
  { bank, scheme, end, compounding, dayCount }: RollSetting,
): { value: number; staleRolls: number } | null {
  let value = sum.amount;
  let staleRolls = 0;
  let rollStart = sum.date;
  for (let roll = 0; roll < maxRolls && rollStart < end; roll++) {
    const rollEnd = addTenor(rollStart, tenor);
    const card = cardOn(bank, scheme, rollStart);
    const slab = bestSlabFor(card, rollStart, rollEnd);
    if (!card || !slab) return null;
    const stale = card.seen_until
      ? rollStart > card.seen_until
      : card === latestCard(bank, scheme) && daysBetween(card.effective, rollStart) > latestCardTrustDays;
    if (stale) staleRolls++;
    value *= growthFactor(slab.rate / 100, rollStart, rollEnd < end ? rollEnd : end, compounding, dayCount);
    rollStart = rollEnd;
  }
  return { value, staleRolls };
}

function knownDayCount(method: string | null | undefined): string | undefined {
  return method && isDayCount(method) ? method : undefined;
}

// Each term grows from its start to the next term's start; new money joins at a renewal.
function actualValue(terms: ComparedTerm[], end: string): number {
  let value = toNumber(terms[0].principal);
  terms.forEach((term, i) => {
    if (i > 0 && toNumber(term.added) > 1) value += toNumber(term.added);
    const from = term.start ?? end;
    const next = terms[i + 1]?.start ?? end;
    const to = next < end ? next : end;
    value *= growthFactor(
      toNumber(term.rate) / 100,
      from,
      to,
      term.compounding || "quarterly",
      knownDayCount(term.day_count),
    );
  });
  return value;
}
