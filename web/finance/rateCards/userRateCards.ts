// The user's own rate cards, kept as a JSON list in setting `fd_rate_cards`.
import { editSetting, getSetting, isJsonObject, type JsonObject, parseJsonList, type SettingEntries } from "../../data";
import type { UserRateCard } from "./rateCardTypes";

export const userRateCardsSetting = "fd_rate_cards";

/** The stored list; an absent, unreadable or non-list value gives an empty list. */
export async function loadUserRateCards(): Promise<UserRateCard[]> {
  return parseJsonList(await getSetting(userRateCardsSetting)) as UserRateCard[];
}

/**
 * The list as entries, one a card under its bank, scheme and date (what
 * `withCard` tells cards apart by), so that two windows saving different
 * cards both keep theirs. An element that is not a card keeps its place.
 */
export const userRateCardEntries: SettingEntries = {
  read(text) {
    const entries: JsonObject = {};
    parseJsonList(text).forEach((card, i) => {
      const key = isJsonObject(card) ? [card.bank, card.scheme, card.effective] : [i];
      entries[JSON.stringify(key)] = card;
    });
    return entries;
  },
  write: (entries) => JSON.stringify(Object.values(entries)),
};

/**
 * Saves the change `change` makes to the cards as the page read them
 * (`opened`) onto the cards as stored now, card by card; rejects with the
 * changed-elsewhere sentence when another window changed a card it changes.
 */
export async function saveUserRateCards(opened: readonly UserRateCard[], change: (cards: UserRateCard[]) => UserRateCard[]): Promise<void> {
  await editSetting(userRateCardsSetting, userRateCardEntries, JSON.stringify(opened), (text) =>
    JSON.stringify(change(parseJsonList(text) as UserRateCard[])),
  );
}
