// Closing a manual asset and opening it again. An asset is never deleted
// when it ends: it keeps its history and moves to the closed list.
import type { AssetType, ManualHolding } from "../finance";
import type { AssetColumns } from "../data";
import { parseAmount } from "../format";
import { amountRule } from "../ui";

export type ClosingRecord = { date: string; amount: number; how: string };

/** The dialog's opening values: a past maturity or today, and the value when an amount is asked. */
export function closeDefaults(type: AssetType, holding: ManualHolding, today: string): { date: string; amount: string } {
  const maturity = type.maturity?.(holding.data) ?? null;
  const date = maturity && maturity < today ? maturity : today;
  const asksAmount = Boolean(type.close?.amount) && !type.liability;
  return { date, amount: asksAmount ? String(Math.round(holding.value)) : "" };
}

const closingAmount = amountRule({ allowZero: true });

/** What the amount at closing refuses: text that is not a number, below 0, past what the ledger holds. Empty is none. */
export function closingAmountCheck(text: string): string | null {
  if (text.trim() !== "" && parseAmount(text) === null) return "Enter the amount as a number";
  return closingAmount.check(text);
}

/** The closing to store, or the error that stops it. */
export function readClosing(done: string, date: string, amountText: string): { closed: ClosingRecord } | { error: string } {
  if (!date) return { error: "Enter the date" };
  const refused = closingAmountCheck(amountText);
  if (refused) return { error: refused };
  return { closed: { date, amount: parseAmount(amountText) ?? 0, how: done } };
}

type AssetChange = (row: Pick<AssetColumns, "data">) => Partial<AssetColumns>;

/** The closing's change to the row: the mark and the closing, the rest of the data as it is. */
export function closedChange(closed: ClosingRecord): AssetChange {
  return ({ data }) => ({ data: { ...data, closed }, is_closed: 1 });
}

/** Reopening's change to the row: the mark and the closing cleared. */
export const reopenedChange: AssetChange = ({ data }) => {
  const { closed: _, ...rest } = data;
  return { data: rest, is_closed: 0 };
};

/** "Sold", "Repaid"…: the word of the closed list, "Closed" for a type without close texts. */
export function closedWord(type: AssetType): string {
  return type.close?.done ?? "Closed";
}
