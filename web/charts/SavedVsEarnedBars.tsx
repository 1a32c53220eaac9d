import { Bar, BarChart, CartesianGrid, Cell, LabelList, ReferenceLine, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import { formatMoney, formatMoneyShort, formatSignedMoney } from "../format";
import { savedEarnedFigures, yearlyDescription } from "./chartDescriptions";
import { ChartFrame } from "./ChartFrame";
import { xAxisProps, yAxisProps, yearAxisTick } from "./axisProps";
import { barCursor, chartMargin, gridStroke, withoutFy } from "./chartStyle";
import { hoveredRow, TooltipBox, TooltipRow } from "./ChartTooltip";
import { compactMoneyTick } from "./compactMoneyTick";
import { niceTicks } from "./niceTicks";
import { riseLabelFit, showsRise } from "./riseLabels";
import { signedTone } from "./signedTone";

export type SavedEarnedRow = {
  label: string;
  saved: number;
  growth: number;
  nwStart: number;
  nwEnd: number;
  borrowed: number;
  repaid: number;
  partial?: boolean;
};

type LabelProps = { x?: number | string; y?: number | string; width?: number | string; index?: number };

/** Per year: how much of the change in net worth was saved and how much the money earned. */
export function SavedVsEarnedBars({ rows, height = 260 }: { rows: readonly SavedEarnedRow[]; height?: number }) {
  let top = 0;
  let bottom = 0;
  for (const row of rows) {
    top = Math.max(top, Math.max(0, row.saved) + Math.max(0, row.growth));
    bottom = Math.min(bottom, Math.min(0, row.saved) + Math.min(0, row.growth));
  }
  const ticks = niceTicks(1.08 * top, bottom);

  const rises = rows.map((row) => formatMoneyShort(row.nwEnd - row.nwStart));
  // The year's rise stands above whichever part reaches highest, at a size
  // (and, when crowded, on every other year) that the bars' width leaves room for.
  const riseLabel = (part: "saved" | "growth") =>
    function RiseLabel({ x, y, width, index }: LabelProps) {
      const row = index == null ? undefined : rows[index];
      if (!row) return null;
      const onTop = part === "growth" ? row.growth >= 0 : row.growth < 0 && row.saved > 0;
      const { fontSize, every } = riseLabelFit(Number(width), rises);
      if (!onTop || !showsRise(index!, rows.length, every)) return null;
      return (
        <text x={Number(x) + Number(width) / 2} y={Number(y) - 6} textAnchor="middle" fontSize={fontSize} fill="var(--ink-2)" className="num">
          {rises[index!]}
        </text>
      );
    };

  return (
    <ChartFrame name="Saved and earned, year by year" description={yearlyDescription(rows, savedEarnedFigures)}>
      {(label) => (
        <ResponsiveContainer width="100%" height={height}>
          <BarChart {...label} data={rows as SavedEarnedRow[]} margin={{ ...chartMargin, top: 22 }} stackOffset="sign">
            <CartesianGrid vertical={false} stroke={gridStroke} />
            <XAxis dataKey="label" tickFormatter={withoutFy} {...xAxisProps} tick={yearAxisTick} />
            <YAxis ticks={ticks} domain={[ticks[0], ticks[ticks.length - 1]]} tickFormatter={compactMoneyTick} {...yAxisProps} />
            <Tooltip isAnimationActive={false} cursor={barCursor} content={(props) => <SavedEarnedTooltip row={hoveredRow<SavedEarnedRow>(props)} />} />
            <ReferenceLine y={0} stroke="var(--rule)" />
            <Bar dataKey="saved" stackId="year" maxBarSize={44} isAnimationActive={false}>
              {rows.map((row) =>
                row.saved < 0 ? (
                  <Cell key={row.label} fill="transparent" stroke="var(--contrib)" strokeDasharray="3 2" />
                ) : (
                  <Cell key={row.label} fill="var(--s5)" />
                ),
              )}
              <LabelList dataKey="saved" content={riseLabel("saved")} />
            </Bar>
            <Bar dataKey="growth" stackId="year" maxBarSize={44} isAnimationActive={false}>
              {rows.map((row) => (
                <Cell key={row.label} fill={row.growth < 0 ? "var(--loss)" : "var(--primary)"} />
              ))}
              <LabelList dataKey="growth" content={riseLabel("growth")} />
            </Bar>
          </BarChart>
        </ResponsiveContainer>
      )}
    </ChartFrame>
  );
}

function SavedEarnedTooltip({ row }: { row: SavedEarnedRow | null }) {
  if (!row) return null;
  return (
    <TooltipBox title={`${row.label}${row.partial ? " (so far)" : ""}`}>
      <TooltipRow label="Net worth at start" value={formatMoney(row.nwStart)} />
      <TooltipRow label="You saved" value={formatSignedMoney(row.saved, true)} />
      <TooltipRow label="Your money earned" value={formatSignedMoney(row.growth, true)} valueClassName={signedTone(row.growth)} />
      <TooltipRow label="Net worth at end" value={formatMoney(row.nwEnd)} bold />
      {(row.borrowed > 0.5 || row.repaid > 0.5) && (
        <TooltipRow label="Borrowed · repaid" value={`${formatMoneyShort(row.borrowed)} · ${formatMoneyShort(row.repaid)}`} />
      )}
    </TooltipBox>
  );
}
