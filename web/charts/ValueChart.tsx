import { Area, CartesianGrid, ComposedChart, Line, ReferenceDot, Tooltip, XAxis, YAxis } from "recharts";
import type { MonthEndPoint } from "../finance";
import { formatDate, formatMoney, formatMoneyShort } from "../format";
import { areaGradient, useGradientId } from "./AreaGradient";
import { datedDescription } from "./chartDescriptions";
import { ChartFrame } from "./ChartFrame";
import { moneyAxisProps, placedXAxisProps, pointAxisTick } from "./axisProps";
import { ChartEmpty } from "./ChartEmpty";
import { axisTickStyle, chartMargin, gridStroke } from "./chartStyle";
import { hoveredRow, TooltipBox, TooltipRow } from "./ChartTooltip";
import { lastPointLabel } from "./LastPointLabel";
import { monthTick } from "./monthTick";
import { niceTicks } from "./niceTicks";
import { SeriesFigures } from "./SeriesFigures";
import { signedTone } from "./signedTone";
import { SizedChart } from "./SizedChart";
import { labelWidth, plotWidthOf, spacedTicks } from "./axisTicks";

export type ValueChartProps = {
  /** The month-end series, as `chartSeries` gives it. */
  points: readonly MonthEndPoint[];
  height?: number;
  stacked?: boolean;
  /** Also offer the points as a table, where the chart is the only place they are shown. */
  withFigures?: boolean;
};

type ValueRow = { date: string; assets: number; invested: number; growth: number; base: number; gain: number };

/** Wealth over time against the money put in. */
export function ValueChart({ points, height = 230, stacked = false, withFigures = false }: ValueChartProps) {
  const gradientId = useGradientId();
  const rows: ValueRow[] = points.map((point) => ({
    date: point.date,
    assets: point.assets,
    invested: point.invested,
    growth: point.assets - point.invested,
    base: Math.min(point.assets, point.invested),
    gain: Math.max(point.assets - point.invested, 0),
  }));
  if (rows.length < 2) return <ChartEmpty height={height} text="Your wealth chart appears once there is some history." />;
  const last = rows[rows.length - 1];
  let top = Number.NEGATIVE_INFINITY;
  let bottom = stacked ? 0 : Number.POSITIVE_INFINITY;
  for (const row of rows) {
    top = Math.max(top, row.assets, row.invested);
    if (!stacked) bottom = Math.min(bottom, row.assets, row.invested);
  }
  const valueTicks = niceTicks(top, bottom);
  const dates = rows.map((row) => row.date);
  const margin = stacked ? { ...chartMargin, top: 24 } : chartMargin;

  return (
    <>
      <ChartFrame name="Wealth and money put in, month by month" description={datedDescription(rows, (last) => [["Wealth", last.assets], ["money put in", last.invested]])}>
        {(label) => (
          <SizedChart height={height}>
            {(width) => (
              <ComposedChart {...label} width={width} height={height} data={rows} margin={margin}>
                {areaGradient(gradientId, "var(--primary)")}
                <CartesianGrid vertical={false} stroke={gridStroke} />
                <XAxis
                  dataKey="date"
                  tickFormatter={monthTick}
                  ticks={spacedTicks(dates, (date) => labelWidth(monthTick(date), axisTickStyle.fontSize), {
                    plotWidth: plotWidthOf(width, margin),
                    gap: 28,
                    bands: false,
                    keep: "end",
                  })}
                  {...placedXAxisProps}
                  tick={pointAxisTick}
                />
                <YAxis {...moneyAxisProps(valueTicks)} />
                <Tooltip isAnimationActive={false} content={(props) => <ValueTooltip row={hoveredRow<ValueRow>(props)} />} />
                {stacked ? (
                  <>
                    <Area
                      dataKey="base"
                      stackId="wealth"
                      type="stepAfter"
                      stroke="var(--contrib)"
                      strokeDasharray="4 3"
                      fill="var(--contrib)"
                      fillOpacity={0.12}
                      isAnimationActive={false}
                    />
                    <Area
                      dataKey="gain"
                      stackId="wealth"
                      type="monotone"
                      stroke="var(--primary)"
                      strokeWidth={2}
                      fill={`url(#${gradientId})`}
                      isAnimationActive={false}
                    />
                    <ReferenceDot
                      x={last.date}
                      y={last.assets}
                      r={3.5}
                      fill="var(--primary)"
                      stroke="var(--surface)"
                      label={lastPointLabel(formatMoneyShort(last.assets), "above")}
                    />
                  </>
                ) : (
                  <>
                    <Area
                      dataKey="assets"
                      type="monotone"
                      stroke="var(--primary)"
                      strokeWidth={2}
                      fill={`url(#${gradientId})`}
                      isAnimationActive={false}
                    />
                    <Line dataKey="invested" type="stepAfter" stroke="var(--contrib)" strokeDasharray="4 3" dot={false} isAnimationActive={false} />
                  </>
                )}
              </ComposedChart>
            )}
          </SizedChart>
        )}
      </ChartFrame>
      {withFigures && <SeriesFigures columns={["Wealth", "Money put in"]} rows={rows.map((row) => ({ date: row.date, values: [row.assets, row.invested] }))} />}
    </>
  );
}

function ValueTooltip({ row }: { row: ValueRow | null }) {
  if (!row) return null;
  return (
    <TooltipBox title={formatDate(row.date)}>
      <TooltipRow label="Wealth" value={formatMoney(row.assets)} bold />
      <TooltipRow label="Money put in" value={formatMoney(row.invested)} />
      <TooltipRow label="Growth" value={formatMoney(Math.abs(row.growth))} valueClassName={signedTone(row.growth)} />
    </TooltipBox>
  );
}
