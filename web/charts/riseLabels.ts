// Fitting the saved-versus-earned bars' figures ("₹45.2 L") above bars that
// grow narrow over many years: the type shrinks first, then only every other
// (or every n-th) year carries its figure, counted back from the latest, so
// no figure is dropped for want of room while the figures never collide.
import { UNIT_GAP } from "../format";

/** The label type sizes tried, largest first (px). */
export const RISE_LABEL_SIZES = [11.5, 10.5, 9.5] as const;
// A bar narrower than its cap fills this share of its year's slot (the chart's
// default gap of a tenth on either side); a capped bar's slot is wider still.
const BAR_SHARE_OF_SLOT = 0.8;
// Room kept between two neighbouring figures.
const LABEL_GAP = 4;

// Widths in em of the characters these figures hold, with tabular digits.
function emWidth(char: string): number {
  if (char === "." || char === " " || char === UNIT_GAP || char === ",") return 0.3;
  return 0.6;
}

/** The width of `text` set at `fontSize` px, estimated from its characters. */
export function labelWidth(text: string, fontSize: number): number {
  let em = 0;
  for (const char of text) em += emWidth(char);
  return em * fontSize;
}

export type RiseLabelFit = { fontSize: number; every: number };

/** The largest size at which every year's figure fits its slot; else the smallest size on every `every`-th year. */
export function riseLabelFit(barWidth: number, texts: readonly string[]): RiseLabelFit {
  const slot = barWidth / BAR_SHARE_OF_SLOT;
  const widest = (fontSize: number) => Math.max(0, ...texts.map((text) => labelWidth(text, fontSize))) + LABEL_GAP;
  for (const fontSize of RISE_LABEL_SIZES) if (widest(fontSize) <= slot) return { fontSize, every: 1 };
  const fontSize = RISE_LABEL_SIZES[RISE_LABEL_SIZES.length - 1];
  return { fontSize, every: slot > 0 ? Math.ceil(widest(fontSize) / slot) : texts.length };
}

/** Whether year `index` of `count` carries its figure: the latest always does. */
export function showsRise(index: number, count: number, every: number): boolean {
  return (count - 1 - index) % every === 0;
}
