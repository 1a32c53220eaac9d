import { Area, CartesianGrid, ComposedChart, Line, ReferenceLine, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import { formatDate, formatMoney, formatMoneyShort } from "../format";
import { areaGradient, useGradientId } from "./AreaGradient";
import { datedDescription } from "./chartDescriptions";
import { ChartFrame } from "./ChartFrame";
import { xAxisProps, yAxisProps } from "./axisProps";
import { ChartEmpty } from "./ChartEmpty";
import { chartMargin, gridStroke } from "./chartStyle";
import { hoveredRow, TooltipBox, TooltipRow } from "./ChartTooltip";
import { monthTick } from "./monthTick";

export type LoanBalancePoint = { date: string; actual: number; plan: number };

export type LoanBalanceChartProps = { points: readonly LoanBalancePoint[]; asOf: string; height?: number };

// Past this many points a stepped plan reads as noise and month labels crowd: years are enough.
const longSchedule = 72;

/** The balance owed against the schedule first agreed, with today marked. */
export function LoanBalanceChart({ points, asOf, height = 240 }: LoanBalanceChartProps) {
  const gradientId = useGradientId();
  if (points.length < 2) return <ChartEmpty height={height} text="Not enough of a schedule to chart yet." />;
  const long = points.length >= longSchedule;
  const todayPoint = points.find((point) => point.date >= asOf);

  return (
    <ChartFrame name="What is owed on the loan against the schedule first agreed" description={datedDescription(points, (last) => [["Owed at the end", last.actual], ["as first agreed", last.plan]])}>
      {(label) => (
        <ResponsiveContainer width="100%" height={height}>
          <ComposedChart {...label} data={points as LoanBalancePoint[]} margin={{ ...chartMargin, top: 18 }}>
            {areaGradient(gradientId, "var(--primary)")}
            <CartesianGrid vertical={false} stroke={gridStroke} />
            <XAxis
              dataKey="date"
              tickFormatter={long ? (date: string) => date.slice(0, 4) : monthTick}
              minTickGap={28}
              {...xAxisProps}
            />
            <YAxis tickFormatter={(value: number) => formatMoneyShort(value)} {...yAxisProps} />
            <Tooltip isAnimationActive={false} content={(props) => <LoanTooltip row={hoveredRow<LoanBalancePoint>(props)} />} />
            <Area dataKey="actual" type="stepAfter" stroke="var(--primary)" strokeWidth={2} fill={`url(#${gradientId})`} isAnimationActive={false} />
            <Line
              dataKey="plan"
              type={long ? "monotone" : "stepAfter"}
              stroke="var(--contrib)"
              strokeDasharray="4 3"
              dot={false}
              isAnimationActive={false}
            />
            {todayPoint && (
              <ReferenceLine
                x={todayPoint.date}
                stroke="var(--faint)"
                strokeDasharray="3 3"
                label={{ value: "Today", position: "top", fontSize: 11, fill: "var(--muted)" }}
              />
            )}
          </ComposedChart>
        </ResponsiveContainer>
      )}
    </ChartFrame>
  );
}

function LoanTooltip({ row }: { row: LoanBalancePoint | null }) {
  if (!row) return null;
  const gap = row.actual - row.plan;
  return (
    <TooltipBox title={formatDate(row.date)}>
      <TooltipRow label="Your loan" value={formatMoney(row.actual)} bold />
      <TooltipRow label="As first agreed" value={formatMoney(row.plan)} />
      {Math.abs(gap) >= 1 && (
        <TooltipRow
          label={gap < 0 ? "Ahead by" : "Behind by"}
          value={formatMoney(Math.abs(gap))}
          valueClassName={gap < 0 ? "text-primary" : "text-loss"}
        />
      )}
    </TooltipBox>
  );
}
