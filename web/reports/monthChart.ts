// The layout of "Month by month": one stacked bar per month, the parts that
// raised net worth above the zero line and those that lowered it below.
import { niceTicks } from "../charts";
import type { MonthChange } from "../finance";
import { formatMoneyShort, formatSignedMoney, MONTH_ABBR } from "../format";
import { HALF_RUPEE } from "./growthReport";
import { longMonth } from "./monthNames";
import { CHANGE_PARTS, partColor } from "./threePartBar";

export const MONTH_CHART_MARGIN = { left: 60, right: 8, top: 22, bottom: 26 };
/** A bar's figure is written above it only in slots at least this wide. */
const figureSlot = 58;
const fewestSlots = 6;
const widestBar = 40;
const headroom = 1.12;

export type StackSegment = { y: number; height: number; color: string };

export type MonthBar = {
  key: string;
  /** The bar's left edge and width. */
  x: number;
  width: number;
  /** The middle of the month's slot. */
  center: number;
  segments: StackSegment[];
  /** "▲ ₹1.20 L", or null when the slot is too narrow. */
  figure: string | null;
  /** The top of the bar's positive stack, where its figure sits above. */
  top: number;
  label: string;
  tooltip: string;
  partial: boolean;
};

export type MonthChartLayout = { bars: MonthBar[]; ticks: { value: number; y: number }[]; zeroY: number };

const arrow = (change: number) => (change < 0 ? "▼" : "▲");

/** "▲ ₹1.20 L": the change's direction and size. */
export function changeText(change: number): string {
  return `${arrow(change)} ${formatMoneyShort(Math.abs(change))}`;
}

export function monthTooltip(row: MonthChange): string {
  const soFar = row.partial ? " so far" : "";
  return (
    `${longMonth(row.key)}${soFar}: ${changeText(row.change)} · earned ${formatSignedMoney(row.earned)}` +
    ` · from income ${formatSignedMoney(row.fromIncome)} · not from income ${formatSignedMoney(row.notFromIncome)}`
  );
}

const stackOf = (row: MonthChange, sign: 1 | -1) =>
  CHANGE_PARTS.reduce((total, part) => (sign * row[part] >= HALF_RUPEE ? total + row[part] : total), 0);

/** Bars, axis ticks and the zero line for the months in a chart `width` × `height` pixels. */
export function monthChartLayout(rows: readonly MonthChange[], width: number, height: number): MonthChartLayout {
  const { left, right, top, bottom } = MONTH_CHART_MARGIN;
  const slot = (width - left - right) / Math.max(rows.length, fewestSlots);
  const barWidth = Math.min(widestBar, 0.55 * slot);
  const highest = Math.max(1, headroom * Math.max(0, ...rows.map((row) => stackOf(row, 1))));
  const lowest = Math.min(0, ...rows.map((row) => stackOf(row, -1)));
  const values = niceTicks(highest, lowest);
  const max = values.at(-1)!;
  const min = values[0];
  const plot = Math.max(1, height - top - bottom);
  const y = (value: number) => top + ((max - value) / Math.max(1, max - min)) * plot;
  const zeroY = y(0);

  const bars = rows.map((row, i): MonthBar => {
    const center = left + slot * (i + 0.5);
    const segments: StackSegment[] = [];
    let up = 0;
    let down = 0;
    for (const part of CHANGE_PARTS) {
      const amount = row[part];
      if (Math.abs(amount) < HALF_RUPEE) continue;
      const from = amount > 0 ? up : down;
      const to = from + amount;
      if (amount > 0) up = to;
      else down = to;
      segments.push({ y: y(Math.max(from, to)), height: Math.abs(y(from) - y(to)), color: partColor(part, amount) });
    }
    return {
      key: row.key,
      x: center - barWidth / 2,
      width: barWidth,
      center,
      segments,
      figure: slot >= figureSlot ? changeText(row.change) : null,
      top: y(up),
      label: `${MONTH_ABBR[Number(row.key.slice(5, 7)) - 1]}${row.partial ? " · so far" : ""}`,
      tooltip: monthTooltip(row),
      partial: row.partial,
    };
  });
  return { bars, ticks: values.map((value) => ({ value, y: y(value) })), zeroY };
}
