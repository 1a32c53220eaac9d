// Compounding, payout and coupon frequencies.

export type Frequency = "monthly" | "quarterly" | "half-yearly" | "yearly";

const periods: Record<Frequency, number> = { monthly: 12, quarterly: 4, "half-yearly": 2, yearly: 1 };

export const periodsPerYear: Readonly<Record<Frequency, number>> = periods;

export const monthsPerStep: Readonly<Record<Frequency, number>> = {
  monthly: 1,
  quarterly: 3,
  "half-yearly": 6,
  yearly: 12,
};

export function isFrequency(value: unknown): value is Frequency {
  return typeof value === "string" && Object.hasOwn(periods, value);
}

/** Months per step of a frequency, or `fallback` for anything else. */
export function stepMonths(frequency: unknown, fallback: number): number {
  return isFrequency(frequency) ? monthsPerStep[frequency] : fallback;
}
