import { Bar, BarChart, CartesianGrid, Cell, ReferenceLine, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import { formatMoney, formatMoneyShort, formatPct, formatSignedMoney } from "../format";
import { growthYearFigures, yearlyDescription } from "./chartDescriptions";
import { ChartFrame } from "./ChartFrame";
import { xAxisProps, yAxisProps } from "./axisProps";
import { barCursor, chartMargin, gridStroke, withoutFy } from "./chartStyle";
import { hoveredRow, TooltipBox, TooltipRow } from "./ChartTooltip";
import { signedTone } from "./signedTone";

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
  return (
    <ChartFrame name="New money and growth, year by year" description={yearlyDescription(rows, growthYearFigures)}>
      {(label) => (
        <ResponsiveContainer width="100%" height={height}>
          <BarChart {...label} data={rows as GrowthYearRow[]} margin={chartMargin} stackOffset="sign">
            <CartesianGrid vertical={false} stroke={gridStroke} />
            <XAxis dataKey="label" tickFormatter={withoutFy} {...xAxisProps} tick={{ ...xAxisProps.tick, fontSize: 12 }} />
            <YAxis tickFormatter={(value: number) => formatMoneyShort(value)} {...yAxisProps} />
            <Tooltip isAnimationActive={false} cursor={barCursor} content={(props) => <GrowthTooltip row={hoveredRow<GrowthYearRow>(props)} />} />
            <ReferenceLine y={0} stroke="var(--rule)" />
            <Bar dataKey="netIn" stackId="year" fill="var(--s5)" maxBarSize={44} isAnimationActive={false} />
            <Bar dataKey="growth" stackId="year" maxBarSize={44} isAnimationActive={false}>
              {rows.map((row) => (
                <Cell key={row.label} fill={row.growth < 0 ? "var(--loss)" : "var(--primary)"} />
              ))}
            </Bar>
          </BarChart>
        </ResponsiveContainer>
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
