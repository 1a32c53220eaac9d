// The remembered multiplier of an instrument quoted in minor units. Written
// by the price refresh once the instrument's stored prices were rescaled, so
// that they are never rescaled twice.
import { getSetting } from "../../data";
import { toNumber } from "../maths";

export function quoteScaleKey(instrumentId: number): string {
  return `quote_scale_${instrumentId}`;
}

/** The stored multiplier when it reads as a number above 0, else 1. */
export async function quoteScaleOf(instrumentId: number): Promise<number> {
  const scale = toNumber(await getSetting(quoteScaleKey(instrumentId)));
  return scale > 0 ? scale : 1;
}
