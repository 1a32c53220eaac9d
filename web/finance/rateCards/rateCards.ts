// A bank's cards over time: merging in the user's cards and picking the card
// that applied on a date.
import { isJsonObject } from "../../data";
import type { Bank, RateCard, RateScheme, UserRateCard } from "./rateCardTypes";

/**
 * The built-in banks with the user's cards added. A user card replaces the
 * built-in card of its bank, scheme and date; a card for an unknown bank
 * key starts a new bank. Each bank's cards end up by scheme, then date.
 */
export function mergeRateCards(builtIn: Bank[], userCards: UserRateCard[]): Bank[] {
  const banks = builtIn.map((bank) => ({ ...bank, cards: [...bank.cards] }));
  for (const userCard of userCards) {
    if (!isJsonObject(userCard) || typeof userCard.bank !== "string") continue;
    const { bank: key, bank_name, ...card } = userCard;
    let bank = banks.find((candidate) => candidate.bank === key);
    if (!bank) {
      bank = { bank: key, name: bank_name || key, aliases: [], cards: [] };
      banks.push(bank);
    }
    bank.cards = bank.cards.filter((c) => c.user || c.scheme !== card.scheme || c.effective !== card.effective);
    bank.cards.push({ ...card, slabs: Array.isArray(card.slabs) ? card.slabs : [], user: true });
  }
  for (const bank of banks) {
    bank.cards.sort((a, b) => compareText(a.scheme, b.scheme) || compareText(a.effective, b.effective));
  }
  return banks;
}

function compareText(a: string, b: string): number {
  return a < b ? -1 : a > b ? 1 : 0;
}

// The latest card of the scheme passing the test; a later card in the list wins a tie.
function latestWhere(bank: Bank | null | undefined, scheme: RateScheme, keep: (card: RateCard) => boolean): RateCard | null {
  let latest: RateCard | null = null;
  for (const card of bank?.cards ?? []) {
    if (card.scheme === scheme && keep(card) && (latest === null || card.effective >= latest.effective)) latest = card;
  }
  return latest;
}

/**
 * The card in force on the date, or null when there is none or its rates are
 * unknown (an empty card stands for a revision that was not captured).
 */
export function cardOn(bank: Bank | null | undefined, scheme: RateScheme, date: string): RateCard | null {
  const card = latestWhere(bank, scheme, (c) => c.effective <= date);
  return card && card.slabs.length > 0 ? card : null;
}

/** The newest card of the scheme with known rates. */
export function latestCard(bank: Bank | null | undefined, scheme: RateScheme): RateCard | null {
  return latestWhere(bank, scheme, (c) => c.slabs.length > 0);
}

/** True when the card was last seen in force before the date. */
export function cardUnconfirmed(card: RateCard | null | undefined, date: string): boolean {
  return Boolean(card?.seen_until) && date > (card?.seen_until ?? "");
}
