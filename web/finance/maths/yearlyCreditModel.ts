// The past of a scheme known only by a balance on a date (PPF, EPF, SSY):
// equal yearly credits from the opening date that grow into that balance.
import { addMonths, yearsBetween } from "../../format";
import { rollForward } from "./rollForward";
import { isFilled, type StoredData, storedDate } from "./storedFields";
import { toNumber } from "./toNumber";
import type { ValueModel } from "./valueModel";
import type { CashFlow } from "./xirr";

const bisectionSteps = 80;
const lowestGrowth = -0.5;
const highestGrowth = 1;
/** Without an opening date the account is taken to be ten years old. */
const assumedAgeMonths = 120;

/**
 * Reads `balance`, `as_of` (else the valuation date), `contributed` and
 * `opened`. When the contributions are known and below the balance, the
 * growth is whatever makes them reach it; else the credits grow at `rate`.
 * After the balance's date the balance is carried forward at `rate` the way
 * the holding itself is valued (`growth`), so the track ends on the holding's
 * value today: a scheme that credits each 31 March must not compound daily here.
 */
export function yearlyCreditModel(data: StoredData, rate: number, date: string, growth: "smooth" | "fy" = "smooth"): ValueModel {
  const balance = toNumber(data.balance);
  const balanceOn = storedDate(data.as_of) || date;
  const contributed = isFilled(data.contributed) ? toNumber(data.contributed) : 0;
  const opened = storedDate(data.opened);
  const start = opened && opened < balanceOn ? opened : addMonths(balanceOn, -assumedAgeMonths);
  const count = Math.max(1, Math.round(yearsBetween(start, balanceOn)));
  const creditDates = Array.from({ length: count }, (_, k) => addMonths(start, 12 * k));
  const grownTo = (to: string, growth: number) =>
    creditDates.filter((credit) => credit <= to).reduce((sum, credit) => sum + (1 + growth) ** yearsBetween(credit, to), 0);

  let credit: number;
  let creditGrowth: number;
  if (contributed > 0 && contributed < balance) {
    credit = contributed / count;
    let low = lowestGrowth;
    let high = highestGrowth;
    for (let i = 0; i < bisectionSteps; i++) {
      const mid = (low + high) / 2;
      if (credit * grownTo(balanceOn, mid) < balance) low = mid;
      else high = mid;
    }
    creditGrowth = (low + high) / 2;
  } else {
    creditGrowth = rate;
    credit = balance / Math.max(0.000000001, grownTo(balanceOn, rate));
  }

  const money: CashFlow[] = creditDates.filter((day) => day <= date).map((day) => ({ date: day, amount: credit }));
  return {
    money,
    value: (on) => (on >= balanceOn ? rollForward(balance, balanceOn, rate, on, growth) : credit * grownTo(on, creditGrowth)),
  };
}
