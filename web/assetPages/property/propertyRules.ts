// What the property's dialogs refuse, with their own sentences: each field's
// rule, so a refused text stops the save on the field that holds it.
import { addDays, formatDate, parseAmount } from "../../format";
import { amountRule, type DateBounds, rateRule } from "../../ui";

export const DATE_REQUIRED = "Enter the date";
export const UP_TO_TODAY = "Pick a date up to today";

/** A date up to today, required: a valuation's or a sale's. */
export const upToToday = (today: string): DateBounds & { required: string } => ({ max: today, maxMessage: UP_TO_TODAY, required: DATE_REQUIRED });

/** A date on or after a recurring cost's first due date. */
export function afterFirstDue(first: string): DateBounds & { required: string } {
  const sentence = `Pick a date after ${formatDate(first)}`;
  return { min: first, minMessage: sentence, required: sentence };
}

/** The date of the first purchase entry, or null when none is recorded (then nothing bounds a sale or a valuation). */
export function purchasedOn(entries: readonly { kind: string; date: string }[]): string | null {
  const dates = entries.filter((entry) => entry.kind === "purchase").map((entry) => entry.date);
  return dates.length > 0 ? dates.reduce((first, date) => (date < first ? date : first)) : null;
}

const notBeforePurchase = (today: string, purchased: string | null, what: string): DateBounds & { required: string } => ({
  ...upToToday(today),
  ...(purchased ? { min: purchased, minMessage: `${what} can't be before the purchase on ${formatDate(purchased)}` } : {}),
});

/** A sale's date: up to today, and not before the property was bought. */
export const saleDateBounds = (today: string, purchased: string | null) => notBeforePurchase(today, purchased, "A sale");
/** A valuation's date: up to today, and not before the property was bought. */
export const valuationDateBounds = (today: string, purchased: string | null) => notBeforePurchase(today, purchased, "A valuation");

export const COST_AMOUNT = "Enter the amount";
export const costAmount = amountRule({ tooLow: COST_AMOUNT });
export const NEW_AMOUNT = "Enter the new amount";
export const newAmount = amountRule({ tooLow: NEW_AMOUNT });
export const MONTH_PAID = "Enter what was paid this time, or skip the month";
/** What one month of a recurring cost was paid; 0 is "Skip this month", its own button. */
export const monthAmount = amountRule({ tooLow: MONTH_PAID });

export const PROPERTY_VALUE = "Enter what the whole property is worth";
export const propertyValue = amountRule({ tooLow: PROPERTY_VALUE });
export const SALE_PRICE = "Enter the sale price";
export const salePrice = amountRule({ tooLow: SALE_PRICE });
/** Brokerage and legal costs of a sale: none is 0, but a text that is not an amount is never read as 0. */
export const sellingCosts = amountRule({ allowZero: true });

export const RENT = "Enter the rent";
export const rentAmount = amountRule({ tooLow: RENT });
export const NEW_RENT = "Enter the new rent";
export const newRent = amountRule({ tooLow: NEW_RENT });
export const securityDeposit = amountRule({ allowZero: true });
/** The agreement's yearly raise in percent; 0 or empty: no raise clause. */
export const escalationPct = rateRule({ allowZero: true });

const MONTHS = "Enter the months as a whole number, like 11";
/** The months between the agreement's raises: a whole number up to ten years; 0 or empty: no raise clause. */
export function escalationMonthsRefusal(text: string): string | null {
  if (text.trim() === "") return null;
  const months = parseAmount(text);
  return months === null || !Number.isInteger(months) || months < 0 || months > 120 ? MONTHS : null;
}

export const MOVED_IN = "Enter when the tenant moved in";
export const OUT_BEFORE_IN = "They can't move out before moving in";
/** A move-out: not before moving in, with the tenancy's own sentence. */
export const afterMoveIn = (start: string): DateBounds => ({ min: start, minMessage: OUT_BEFORE_IN });

export const RAISE_AFTER_START = "The raise starts after they moved in";
/** A raise: from the day after moving in, required. */
export const raiseBounds = (start: string): DateBounds & { required: string } => ({
  min: addDays(start, 1),
  minMessage: RAISE_AFTER_START,
  required: RAISE_AFTER_START,
});
