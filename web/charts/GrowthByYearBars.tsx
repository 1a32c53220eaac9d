import { Bar, BarChart, CartesianGrid, Cell, ReferenceLine, Tooltip, XAxis, YAxis } from "recharts";
import { formatMoney, formatPct, formatSignedMoney } from "../format";
import { growthYearFigures, yearlyDescription } from "./chartDescriptions";
import { ChartFrame } from "./ChartFrame";
import { moneyAxisProps, placedXAxisProps, placedYearAxisTick, yearTickSize } from "./axisProps";
import { barCursor, chartMargin, gridStroke, withoutFy } from "./chartStyle";
import { hoveredRow, TooltipBox, TooltipRow } from "./ChartTooltip";
import { niceTicks } from "./niceTicks";
import { signedTone } from "./signedTone";
import { SizedChart } from "./SizedChart";
import { labelWidth, plotWidthOf, spacedTicks, stackedRange } from "./axisTicks";

export type GrowthYearRow = {
  label: string;
  netIn: number;
  growth: number;
  start: number;
  end: number;
  ret?: number | null;
  partial?: boolean;
};

/** Per year: the new money put in and what the investments grew or lost on top. */
export function GrowthByYearBars({ rows, height = 260 }: { rows: readonly GrowthYearRow[]; height?: number }) {
  const valueTicks = niceTicks(...stackedRange(rows.map((row) => [row.netIn, row.growth])));
  const labels = rows.map((row) => row.label);
  return (
    <ChartFrame name="New money and growth, year by year" description={yearlyDescription(rows, growthYearFigures)}>
      {(label) => (
        <SizedChart height={height}>
          {(width) => (
            <BarChart {...label} width={width} height={height} data={rows as GrowthYearRow[]} margin={chartMargin} stackOffset="sign">
              <CartesianGrid vertical={false} stroke={gridStroke} />
              <XAxis
                dataKey="label"
                tickFormatter={withoutFy}
                ticks={spacedTicks(labels, (text) => labelWidth(withoutFy(text), yearTickSize), {
                  plotWidth: plotWidthOf(width, chartMargin),
                  gap: 5,
                  bands: true,
                  keep: "end",
                })}
                {...placedXAxisProps}
                tick={placedYearAxisTick}
              />
              <YAxis {...moneyAxisProps(valueTicks)} />
              <Tooltip isAnimationActive={false} cursor={barCursor} content={(props) => <GrowthTooltip row={hoveredRow<GrowthYearRow>(props)} />} />
              <ReferenceLine y={0} stroke="var(--rule)" />
              <Bar dataKey="netIn" stackId="year" fill="var(--s5)" maxBarSize={44} isAnimationActive={false} />
              <Bar dataKey="growth" stackId="year" maxBarSize={44} isAnimationActive={false}>
                {rows.map((row) => (
                  <Cell key={row.label} fill={row.growth < 0 ? "var(--loss)" : "var(--primary)"} />
                ))}
              </Bar>
            </BarChart>
          )}
        </SizedChart>
      )}
    </ChartFrame>
  );
}

function GrowthTooltip({ row }: { row: GrowthYearRow | null }) {
  if (!row) return null;
  return (
    <TooltipBox title={`${row.label}${row.partial ? " (so far)" : ""}`}>
      <TooltipRow label="Start" value={formatMoney(row.start)} />
      <TooltipRow label="New money in" value={formatSignedMoney(row.netIn, true)} />
      <TooltipRow label="Investment growth" value={formatSignedMoney(row.growth, true)} valueClassName={signedTone(row.growth)} />
      <TooltipRow label="End" value={formatMoney(row.end)} bold />
      {row.ret != null && Number.isFinite(row.ret) && (
        <TooltipRow label="Return" value={formatPct(Math.abs(row.ret))} valueClassName={signedTone(row.ret)} />
      )}
    </TooltipBox>
  );
}
