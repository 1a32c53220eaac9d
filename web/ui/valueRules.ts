// The one set of rules a typed number passes before anything is written: an
// amount of money, an interest rate, a count of units, a price. Each rule is a
// pair of pure functions over the text as typed:
//
//   const amount = amountRule();                  // above ₹0, at most ₹10,000 crore
//   amount.check("-5")      // "Enter an amount above ₹0"
//   amount.check("abc")     // "Enter an amount, like 25,000 or 1.5L"
//   amount.check("1.5L")    // null: accepted
//   amount.read("1.5L")     // 150000
//   amount.read("")         // null: nothing typed
//
// A control takes the rule's `check` (`<Input check={amount.check} …/>`), so
// its form refuses to submit while the text is refused; the save then takes
// `read` of the same text. `read` throws on a text `check` refuses: a refused
// text is a programming fault at the save, never quietly a 0 or a null.
//
// An empty text is accepted as "nothing" (null) by every rule; whether a field
// may be left empty is the field's own `required` sentence.
//
// Why these bounds: money is stored as integer paise in a double, exact only
// up to 2^53 ≈ 9 × 10^15. ₹10,000 crore is 10^13 paise, and 100 crore units at
// that price per unit cannot be typed either (the amount is bounded on its own),
// so every accepted figure and every sum of a family's worth of them stays exact.
import { amountDecimals, formatNumber, MINUS, parseAmount } from "../format";

/** The most money one figure may hold: ₹10,000 crore. */
export const MAX_AMOUNT = 100_000_000_000;
/** The most units one row may hold: 100 crore. */
export const MAX_UNITS = 1_000_000_000;
/** The highest interest rate, in percent, where a screen gives no bound of its own. */
export const MAX_RATE = 50;

export type ValueRule = {
  /** Why `text` is refused, or null when it is empty or holds a number the rule accepts. */
  check(text: string): string | null;
  /** The number an accepted `text` holds, null when it is empty. Throws on a refused text. */
  read(text: string): number | null;
  /** The number when `text` is accepted, else null: for a preview, drawn only from accepted values. Never for a save. */
  accepted(text: string): number | null;
};

export type RuleOptions = {
  /** Accept 0 too, where a screen gives 0 a meaning (an override that skips a month, a no-cost EMI). */
  allowZero?: boolean;
  /** The lowest value accepted (inclusive), for a figure that may go below 0 (a what-if growth rate). Wins over `allowZero`. */
  min?: number;
  /** The highest value accepted (inclusive); each rule has its own default. */
  max?: number;
  /** The sentence for a value below the lowest, where a screen has its own ("Enter the take-home amount."). */
  tooLow?: string;
};

type Sentences = {
  notNumber: string;
  /** Above 0 is required. */
  positive: string;
  /** 0 or more is required. */
  zeroOrMore: string;
  /** At least `min`, for a rule with an explicit lowest value. */
  atLeast: (min: number) => string;
  atMost: (max: number) => string;
  /**
   * Set for money, which is stored in whole paise: the bounds are checked on
   * the amount rounded to the paisa, and more than two decimals are refused
   * with this sentence rather than rounded away unseen.
   */
  tooManyDecimals?: string;
};

function numberRule(sentences: Sentences, defaultMax: number, options: RuleOptions): ValueRule {
  const max = options.max ?? defaultMax;
  const lowest = options.min ?? 0;
  const lowestIncluded = options.min !== undefined || options.allowZero === true;
  const low =
    options.tooLow ??
    (options.min !== undefined ? sentences.atLeast(options.min) : lowestIncluded ? sentences.zeroOrMore : sentences.positive);

  const check = (text: string): string | null => {
    if (text.trim() === "") return null;
    const typed = parseAmount(text);
    if (typed === null) return sentences.notNumber;
    const value = sentences.tooManyDecimals === undefined ? typed : Math.round(typed * 100) / 100;
    if (lowestIncluded ? value < lowest : value <= lowest) return low;
    if (value > max) return sentences.atMost(max);
    if (sentences.tooManyDecimals !== undefined && amountDecimals(text)! > 2) return sentences.tooManyDecimals;
    return null;
  };
  const read = (text: string): number | null => {
    const refusal = check(text);
    if (refusal !== null) throw new Error(`A refused value was read: "${text}" (${refusal})`);
    return text.trim() === "" ? null : parseAmount(text);
  };
  const accepted = (text: string): number | null => (check(text) === null ? parseAmount(text) : null);
  return { check, read, accepted };
}

// "1,500", "7.1": Indian grouping, at most two decimals, none when whole.
const plain = (n: number) => `${n < 0 ? MINUS : ""}${formatNumber(Math.abs(n), 2).replace(/\.?0+$/, "")}`;
const rupees = (n: number) => (n < 0 ? `${MINUS}₹${plain(-n)}` : `₹${plain(n)}`);
const percent = (n: number) => `${plain(n)}%`;
const moneyBound = (max: number) => (max === MAX_AMOUNT ? "₹10,000 crore" : rupees(max));

/**
 * Money paid, received, deposited, borrowed, owed or claimed: above ₹0 unless
 * told, at most ₹10,000 crore, to the paisa ("0.004" is not above ₹0).
 */
export function amountRule(options: RuleOptions = {}): ValueRule {
  return numberRule(
    {
      notNumber: "Enter an amount, like 25,000 or 1.5L",
      positive: "Enter an amount above ₹0",
      zeroOrMore: "Enter ₹0 or more",
      atLeast: (min) => `Enter at least ${rupees(min)}`,
      atMost: (max) => `Enter at most ${moneyBound(max)}`,
      tooManyDecimals: "Enter an amount with at most two decimals, like 1,500.50",
    },
    MAX_AMOUNT,
    options,
  );
}

/** A yearly interest rate in percent: above 0 % unless told, at most 50 % unless the screen gives its own bound. */
export function rateRule(options: RuleOptions = {}): ValueRule {
  return numberRule(
    {
      notNumber: "Enter a rate in percent, like 7.1",
      positive: "Enter a rate above 0%",
      zeroOrMore: "Enter a rate of 0% or more",
      atLeast: (min) => `Enter a rate of at least ${percent(min)}`,
      atMost: (max) => `Enter a rate of at most ${percent(max)}`,
    },
    MAX_RATE,
    options,
  );
}

/** Units, shares or grams of one row: above 0, at most 100 crore. */
export function unitsRule(options: RuleOptions = {}): ValueRule {
  return numberRule(
    {
      notNumber: "Enter a number of units, like 12.5",
      positive: "Enter units above 0",
      zeroOrMore: "Enter 0 units or more",
      atLeast: (min) => `Enter at least ${plain(min)} units`,
      atMost: (max) => (max === MAX_UNITS ? "Enter at most 100 crore units" : `Enter at most ${plain(max)} units`),
    },
    MAX_UNITS,
    options,
  );
}

/** A price per unit, typed or overriding a market price: above ₹0, at most ₹10,000 crore. */
export function priceRule(options: RuleOptions = {}): ValueRule {
  return numberRule(
    {
      notNumber: "Enter a price, like 1,234.50",
      positive: "Enter a price above ₹0",
      zeroOrMore: "Enter a price of ₹0 or more",
      atLeast: (min) => `Enter a price of at least ${rupees(min)}`,
      atMost: (max) => `Enter a price of at most ${moneyBound(max)}`,
    },
    MAX_AMOUNT,
    options,
  );
}
