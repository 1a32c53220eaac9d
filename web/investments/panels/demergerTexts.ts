// How a demerger suggestion words its figures.
import type { Demerger } from "../../finance";

/** The new company's trading code without its exchange suffix. */
export const childCode = (demerger: Demerger) => demerger.child.symbol.replace(/\.(NS|BO)$/i, "");

/** "one" new share per share, else the ratio with two decimals. */
export const ratioText = (ratio: number) => (ratio === 1 ? "one" : ratio.toFixed(2));

/** A share of the cost as a percentage with at most two decimals. */
export const costShare = (fraction: number) => `${Number((fraction * 100).toFixed(2))}%`;

/** The record's source as a link only when it is a web address. */
export function sourceLink(source: string): string | null {
  try {
    const address = new URL(source);
    return address.protocol === "https:" || address.protocol === "http:" ? address.href : null;
  } catch {
    return null;
  }
}
