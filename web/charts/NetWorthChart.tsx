import { Area, CartesianGrid, ComposedChart, Line, ReferenceDot, ReferenceLine, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import type { Track } from "../finance";
import { formatDate, formatMoney, formatMoneyShort, formatSignedMoney } from "../format";
import { areaGradient, useGradientId } from "./AreaGradient";
import { datedDescription } from "./chartDescriptions";
import { ChartFrame } from "./ChartFrame";
import { xAxisProps, yAxisProps } from "./axisProps";
import { ChartEmpty } from "./ChartEmpty";
import { chartSeries, seriesFrom } from "./chartSeries";
import { chartMargin, gridStroke } from "./chartStyle";
import { hoveredRow, TooltipBox, TooltipRow } from "./ChartTooltip";
import { lastPointLabel } from "./LastPointLabel";
import { compactMoneyTick } from "./compactMoneyTick";
import { loanMarks } from "./loanMarks";
import { monthTick } from "./monthTick";
import { niceTicks } from "./niceTicks";
import { signedTone } from "./signedTone";

export type NetWorthChartProps = {
  assets: readonly Track[];
  loans: readonly Track[];
  asOf: string;
  years?: number | null;
  height?: number;
};

type NetRow = { date: string; net: number; own: number; assets: number; owed: number };

/** Net worth over time against the family's own money in, with new loans marked where they came. */
export function NetWorthChart({ assets, loans, asOf, years = null, height = 260 }: NetWorthChartProps) {
  const gradientId = useGradientId();
  const tracks = [...assets, ...loans];
  const rows: NetRow[] = chartSeries(tracks, asOf, years).map((point) => ({
    date: point.date,
    net: point.assets - point.liabilities,
    own: point.invested - point.liabilities,
    assets: point.assets,
    owed: point.liabilities,
  }));
  if (rows.length < 2) return <ChartEmpty height={height} text="Your net worth chart appears once there is some history." />;

  const marks = loanMarks(loans, rows, seriesFrom(tracks, asOf, years), asOf);
  let top = Number.NEGATIVE_INFINITY;
  let bottom = 0;
  for (const row of rows) {
    top = Math.max(top, row.net, row.own);
    bottom = Math.min(bottom, row.net, row.own);
  }
  const ticks = niceTicks(top, bottom);
  const last = rows[rows.length - 1];

  return (
    <ChartFrame name="Net worth and your own money in, month by month" description={datedDescription(rows, (last) => [["Net worth", last.net], ["your own money in", last.own]])}>
      {(label) => (
        <ResponsiveContainer width="100%" height={height}>
          <ComposedChart {...label} data={rows} margin={{ ...chartMargin, top: 14 }}>
            {areaGradient(gradientId, "var(--primary)")}
            <CartesianGrid vertical={false} stroke={gridStroke} />
            <XAxis dataKey="date" tickFormatter={monthTick} minTickGap={28} {...xAxisProps} />
            <YAxis ticks={ticks} domain={[ticks[0], ticks[ticks.length - 1]]} tickFormatter={compactMoneyTick} {...yAxisProps} />
            <Tooltip isAnimationActive={false} content={(props) => <NetWorthTooltip row={hoveredRow<NetRow>(props)} />} />
            <Area dataKey="net" type="monotone" stroke="var(--primary)" strokeWidth={2} fill={`url(#${gradientId})`} isAnimationActive={false} />
            <Line dataKey="own" type="stepAfter" stroke="var(--contrib)" strokeDasharray="4 3" dot={false} isAnimationActive={false} />
            {marks.map((mark, i) => (
              <ReferenceLine
                key={`${mark.date}-${mark.label}`}
                x={mark.date}
                stroke="var(--faint)"
                strokeDasharray="2 3"
                label={(props: { viewBox?: { x?: number; y?: number; height?: number } }) => (
                  <LoanMarkLabel viewBox={props.viewBox} text={mark.label} lower={i % 2 === 1} leftOfLine={inRightHalf(rows, mark.date)} />
                )}
              />
            ))}
            <ReferenceDot
              x={last.date}
              y={last.net}
              r={3.5}
              fill="var(--primary)"
              stroke="var(--surface)"
              label={lastPointLabel(formatMoneyShort(last.net), "below")}
            />
          </ComposedChart>
        </ResponsiveContainer>
      )}
    </ChartFrame>
  );
}

/** Whether a date falls in the later half of the chart's rows. */
function inRightHalf(rows: readonly NetRow[], date: string): boolean {
  return rows.findIndex((row) => row.date === date) > (rows.length - 1) / 2;
}

type LoanMarkLabelProps = { viewBox?: { x?: number; y?: number; height?: number }; text: string; lower: boolean; leftOfLine: boolean };

/**
 * A diamond at the foot of the mark's line and its text beside the top; every
 * other mark sits lower. In the chart's right half the text stands left of the
 * line: to its right it ran off the chart's edge and into the last point's label.
 */
function LoanMarkLabel({ viewBox, text, lower, leftOfLine }: LoanMarkLabelProps) {
  const x = viewBox?.x ?? 0;
  const y = viewBox?.y ?? 0;
  const foot = y + (viewBox?.height ?? 0);
  return (
    <g>
      <path d={`M${x} ${foot - 4} L${x + 4} ${foot} L${x} ${foot + 4} L${x - 4} ${foot} Z`} fill="var(--faint)" />
      <text x={leftOfLine ? x - 5 : x + 5} y={y + 10 + (lower ? 16 : 0)} textAnchor={leftOfLine ? "end" : "start"} fontSize={11} fill="var(--muted)">
        {text}
      </text>
    </g>
  );
}

function NetWorthTooltip({ row }: { row: NetRow | null }) {
  if (!row) return null;
  const earned = row.net - row.own;
  return (
    <TooltipBox title={formatDate(row.date)}>
      <TooltipRow label="Net worth" value={formatMoney(row.net)} bold />
      <TooltipRow label="Your own money in" value={formatMoney(row.own)} />
      <TooltipRow label="Your money earned" value={formatSignedMoney(earned, true)} valueClassName={signedTone(earned)} />
      {row.owed > 0 && (
        <TooltipRow label="Assets · loans" value={`${formatMoneyShort(row.assets)} · ${formatMoneyShort(row.owed)}`} />
      )}
    </TooltipBox>
  );
}
