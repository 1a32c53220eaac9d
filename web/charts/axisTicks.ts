// The ticks of the charts' axes, worked out here rather than by Recharts,
// which measures each label's text in the document to decide which to write.
import { yAxisProps } from "./axisProps";

/** A label's width in pixels at `fontSize`, a little over what the page's figures take (tabular digits, 0.6 em). */
export function labelWidth(text: string, fontSize: number): number {
  return Math.ceil(text.length * fontSize * 0.62);
}

/** The plot's width in a chart `width` wide with the shared y axis and `margin`. */
export function plotWidthOf(width: number, margin: { left: number; right: number }): number {
  return width - yAxisProps.width - margin.left - margin.right;
}

export type SpacedTicksOptions = {
  /** The plot's width in pixels: the chart's width less the y axis and the margins. */
  plotWidth: number;
  /** Pixels kept free between two written labels. */
  gap: number;
  /** Bars: each value takes a band and its label sits at the band's middle; else the values are points from edge to edge. */
  bands: boolean;
  /** Which end's label is always written. */
  keep: "start" | "end";
};

/**
 * Every `step`-th value, counted from the kept end, with the smallest step
 * at which no two written labels come within `gap` of each other. Answers
 * every value when there is room for all, and the kept one alone when
 * there is room for nothing else.
 */
export function spacedTicks<T>(values: readonly T[], widthOf: (value: T) => number, { plotWidth, gap, bands, keep }: SpacedTicksOptions): T[] {
  if (values.length <= 1) return [...values];
  const spacing = plotWidth / (bands ? values.length : values.length - 1);
  const widest = Math.max(...values.map(widthOf));
  const step = spacing > 0 ? Math.max(1, Math.ceil((widest + gap) / spacing)) : values.length;
  const last = values.length - 1;
  return values.filter((_, i) => (keep === "start" ? i : last - i) % step === 0);
}

/**
 * The highest and lowest a chart of stacked bars reaches (stacked by sign:
 * each row's positive parts above zero, its negative parts below), as
 * `niceTicks` takes them: highest first.
 */
export function stackedRange(rows: readonly (readonly number[])[]): [max: number, min: number] {
  let max = 0;
  let min = 0;
  for (const parts of rows) {
    let up = 0;
    let down = 0;
    for (const part of parts) {
      if (part > 0) up += part;
      else down += part;
    }
    max = Math.max(max, up);
    min = Math.min(min, down);
  }
  return [max, min];
}
