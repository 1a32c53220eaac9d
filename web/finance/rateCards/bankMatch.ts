// Finding a bank from the institution typed on a deposit ("The State Bank of
// India, Main Branch", "HDFC Bank Ltd.").
import type { Bank } from "./rateCardTypes";

const ignoredWords = new Set(["ltd", "limited", "the"]);

/**
 * A name reduced to lower-case words with a space at each end, so that
 * " sbi " found inside another key is a whole-word match.
 */
export function bankNameKey(name: string | null | undefined): string {
  const words = String(name ?? "")
    .toLowerCase()
    .replace(/[^\p{L}\p{N}]+/gu, " ")
    .split(" ")
    .filter((word) => word !== "" && !ignoredWords.has(word));
  return ` ${words.join(" ")} `;
}

/** The bank whose key, name or alias is the longest whole-word match; the first bank wins a tie. */
export function matchBank(institution: string | null | undefined, banks: Bank[]): Bank | null {
  const key = bankNameKey(institution);
  if (key.trim() === "") return null;
  let found: Bank | null = null;
  let foundLength = 0;
  for (const bank of banks) {
    for (const name of [bank.bank, bank.name, ...bank.aliases]) {
      const nameKey = bankNameKey(name.trim());
      const length = nameKey.trim().length;
      if (length > foundLength && key.includes(nameKey)) {
        found = bank;
        foundLength = length;
      }
    }
  }
  return found;
}
