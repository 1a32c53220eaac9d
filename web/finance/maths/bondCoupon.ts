// A bond's coupon as paid: the amount of one payment and the months between payments.
import { stepMonths } from "./frequency";
import { type StoredData, storedText } from "./storedFields";
import { toNumber } from "./toNumber";

export type BondCoupon = { amount: number; months: number; frequency: string };

/** Null for a cumulative bond, which pays everything at maturity. An unknown frequency pays yearly. */
export function bondCoupon(data: StoredData): BondCoupon | null {
  const frequency = storedText(data.coupon_freq) || "yearly";
  if (frequency === "cumulative") return null;
  const months = stepMonths(frequency, 12);
  const units = toNumber(data.units) || 1;
  const amount = (toNumber(data.face_value) * units * (toNumber(data.coupon) / 100) * months) / 12;
  return { amount, months, frequency };
}
