import { Area, CartesianGrid, ComposedChart, Line, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import { formatDate, formatMoney, formatMoneyShort, formatSignedMoney } from "../format";
import { areaGradient, useGradientId } from "./AreaGradient";
import { datedDescription } from "./chartDescriptions";
import { ChartFrame } from "./ChartFrame";
import { xAxisProps, yAxisProps } from "./axisProps";
import { ChartEmpty } from "./ChartEmpty";
import { pathColors } from "./chartColors";
import { chartMargin, gridStroke } from "./chartStyle";
import { hoveredRow, TooltipBox, TooltipRow } from "./ChartTooltip";
import { firstOfEachMonth, monthTick } from "./monthTick";
import { SeriesFigures } from "./SeriesFigures";
import { signedTone } from "./signedTone";

export type HoldingPoint = {
  date: string;
  value: number;
  invested: number;
  p1?: number | null;
  p2?: number | null;
  /** A trade on the date: money in, or "out" for a sale or withdrawal. */
  trade?: "in" | "out" | null;
};

export type HoldingValueChartProps = {
  points: readonly HoldingPoint[];
  /** The value line's name, then the names of the comparison lines p1 and p2 when drawn. */
  labels: readonly (string | null | undefined)[];
  height?: number;
  /** Also offer the points as a table, where the chart is the only place they are shown. */
  withFigures?: boolean;
};

type DotProps = { cx?: number; cy?: number; index?: number };

/** One holding's value against the money put in, its trades marked, with up to two comparisons. */
export function HoldingValueChart({ points, labels, height = 340, withFigures = false }: HoldingValueChartProps) {
  const gradientId = useGradientId();
  if (points.length < 2) return <ChartEmpty height={height} text="Not enough history to chart yet." />;
  const [, p1Label, p2Label] = labels;
  let lowest = Number.POSITIVE_INFINITY;
  for (const point of points) {
    for (const n of [point.value, point.invested, p1Label ? point.p1 : null, p2Label ? point.p2 : null]) {
      if (n != null && Number.isFinite(n)) lowest = Math.min(lowest, n);
    }
  }
  const floor = Number.isFinite(lowest) ? Math.max(0, Math.floor(0.85 * lowest)) : 0;

  const tradeDot = ({ cx, cy, index }: DotProps) => {
    const trade = index == null ? null : points[index]?.trade;
    if (!trade || cx == null || cy == null) return <g key={`dot-${index}`} />;
    return (
      <circle
        key={`dot-${index}`}
        cx={cx}
        cy={cy}
        r={2.6}
        stroke="var(--primary)"
        strokeWidth={1.5}
        fill={trade === "out" ? "var(--surface)" : "var(--primary)"}
      />
    );
  };

  return (
    <>
      <ChartFrame name="Value and money put in over time" description={datedDescription(points, (last) => [["Value", last.value], ["money put in", last.invested]])}>
        {(label) => (
          <ResponsiveContainer width="100%" height={height}>
            <ComposedChart {...label} data={points as HoldingPoint[]} margin={chartMargin}>
              {areaGradient(gradientId, "var(--primary)")}
              <CartesianGrid vertical={false} stroke={gridStroke} />
              <XAxis dataKey="date" ticks={firstOfEachMonth(points.map((point) => point.date))} tickFormatter={monthTick} minTickGap={40} {...xAxisProps} />
              <YAxis domain={[floor, "auto"]} tickFormatter={(value: number) => formatMoneyShort(value)} {...yAxisProps} />
              <Tooltip isAnimationActive={false} content={(props) => <HoldingTooltip row={hoveredRow<HoldingPoint>(props)} labels={labels} />} />
              <Area
                dataKey="value"
                type="linear"
                stroke="var(--primary)"
                strokeWidth={2}
                fill={`url(#${gradientId})`}
                dot={tradeDot}
                activeDot={{ r: 3.5 }}
                isAnimationActive={false}
              />
              <Line dataKey="invested" type="stepAfter" stroke="var(--contrib)" strokeDasharray="4 3" dot={false} isAnimationActive={false} />
              {p1Label && <Line dataKey="p1" type="linear" stroke={pathColors[1]} strokeWidth={1.5} dot={false} isAnimationActive={false} />}
              {p2Label && (
                <Line dataKey="p2" type="linear" stroke={pathColors[2]} strokeWidth={1.5} strokeDasharray="5 3" dot={false} isAnimationActive={false} />
              )}
            </ComposedChart>
          </ResponsiveContainer>
        )}
      </ChartFrame>
      {withFigures && (
        <SeriesFigures columns={[labels[0] || "Value", "Money put in"]} rows={points.map((point) => ({ date: point.date, values: [point.value, point.invested] }))} />
      )}
    </>
  );
}

function HoldingTooltip({ row, labels }: { row: HoldingPoint | null; labels: readonly (string | null | undefined)[] }) {
  if (!row) return null;
  const gain = row.value - row.invested;
  return (
    <TooltipBox title={formatDate(row.date)}>
      <TooltipRow label={labels[0] || "Value"} value={formatMoney(row.value)} bold />
      <TooltipRow label="Money put in" value={formatMoney(row.invested)} />
      <TooltipRow label="Gain" value={formatSignedMoney(gain, true)} valueClassName={signedTone(gain)} />
      {labels[1] && row.p1 != null && <TooltipRow label={labels[1]} color={pathColors[1]} value={formatMoney(row.p1)} />}
      {labels[2] && row.p2 != null && <TooltipRow label={labels[2]} color={pathColors[2]} value={formatMoney(row.p2)} />}
    </TooltipBox>
  );
}
