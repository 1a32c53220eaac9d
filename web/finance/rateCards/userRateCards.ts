// The user's own rate cards, kept as a JSON list in setting `fd_rate_cards`.
import { getSetting, setSetting } from "../../data";
import type { UserRateCard } from "./rateCardTypes";

export const userRateCardsSetting = "fd_rate_cards";

/** The stored list; an absent, unreadable or non-list value gives an empty list. */
export async function loadUserRateCards(): Promise<UserRateCard[]> {
  const text = await getSetting(userRateCardsSetting);
  if (!text) return [];
  try {
    const parsed: unknown = JSON.parse(text);
    return Array.isArray(parsed) ? (parsed as UserRateCard[]) : [];
  } catch {
    return [];
  }
}

export async function saveUserRateCards(cards: UserRateCard[]): Promise<void> {
  await setSetting(userRateCardsSetting, JSON.stringify(cards));
}
