import { Bar, BarChart, CartesianGrid, ReferenceLine, Tooltip, XAxis, YAxis } from "recharts";
import { formatMoney, formatSignedMoney } from "../format";
import { cashFlowDescription } from "./chartDescriptions";
import { ChartFrame } from "./ChartFrame";
import { moneyAxisProps, placedXAxisProps } from "./axisProps";
import { axisTickStyle, barCursor, chartMargin, gridStroke } from "./chartStyle";
import { hoveredRow, TooltipBox, TooltipRow } from "./ChartTooltip";
import { monthAndYear, monthName } from "./monthTick";
import { niceTicks } from "./niceTicks";
import { SizedChart } from "./SizedChart";
import { labelWidth, plotWidthOf, spacedTicks, stackedRange } from "./axisTicks";

export type CashFlowItem = { label: string; amount: number };

export type CashFlowMonth = {
  /** YYYY-MM */
  key: string;
  income: number;
  otherIn: number;
  dues: number;
  sips: number;
  items: readonly CashFlowItem[];
};

type CashFlowRow = CashFlowMonth & { duesDown: number; sipsDown: number };

const flows = [
  { field: "income", label: "Income", inflow: true },
  { field: "otherIn", label: "Maturities & interest", inflow: true },
  { field: "dues", label: "EMIs & premiums", inflow: false },
  { field: "sips", label: "SIPs", inflow: false },
] as const;

/** Money in above the line and money out below it, month by month. */
export function CashFlowBars({ months, height = 210 }: { months: readonly CashFlowMonth[]; height?: number }) {
  const rows: CashFlowRow[] = months.map((month) => ({ ...month, duesDown: -month.dues, sipsDown: -month.sips }));
  const valueTicks = niceTicks(...stackedRange(rows.map((row) => [row.income, row.otherIn, row.duesDown, row.sipsDown])));
  const keys = rows.map((row) => row.key);
  return (
    <ChartFrame name="Money in and out, month by month" description={cashFlowDescription(months)}>
      {(label) => (
        <SizedChart height={height}>
          {(width) => (
            <BarChart {...label} width={width} height={height} data={rows} margin={chartMargin} stackOffset="sign" barCategoryGap="22%">
              <CartesianGrid vertical={false} stroke={gridStroke} />
              {/* Every month has its column; in a narrow panel only the names that fit are written, or they run together. */}
              <XAxis
                dataKey="key"
                tickFormatter={monthName}
                ticks={spacedTicks(keys, (key) => labelWidth(monthName(key), axisTickStyle.fontSize), {
                  plotWidth: plotWidthOf(width, chartMargin),
                  gap: 6,
                  bands: true,
                  keep: "start",
                })}
                {...placedXAxisProps}
              />
              <YAxis {...moneyAxisProps(valueTicks)} />
              <Tooltip isAnimationActive={false} cursor={barCursor} content={(props) => <CashFlowTooltip row={hoveredRow<CashFlowRow>(props)} />} />
              <ReferenceLine y={0} stroke="var(--rule)" />
              <Bar dataKey="income" stackId="flow" fill="var(--primary)" maxBarSize={18} isAnimationActive={false} />
              <Bar dataKey="otherIn" stackId="flow" fill="var(--cat-cash)" maxBarSize={18} isAnimationActive={false} />
              <Bar dataKey="duesDown" stackId="flow" fill="var(--cat-fixed)" maxBarSize={18} isAnimationActive={false} />
              <Bar dataKey="sipsDown" stackId="flow" fill="var(--cat-equity)" maxBarSize={18} isAnimationActive={false} />
            </BarChart>
          )}
        </SizedChart>
      )}
    </ChartFrame>
  );
}

const largestShown = 5;

function CashFlowTooltip({ row }: { row: CashFlowRow | null }) {
  if (!row) return null;
  const largest = [...row.items].sort((a, b) => Math.abs(b.amount) - Math.abs(a.amount)).slice(0, largestShown);
  return (
    <TooltipBox title={monthAndYear(row.key)}>
      {flows
        .filter(({ field }) => row[field] > 0)
        .map(({ field, label, inflow }) => (
          <TooltipRow key={field} label={label} value={formatMoney(row[field])} valueClassName={inflow ? "text-primary" : "text-loss"} />
        ))}
      {largest.length > 0 && (
        <>
          <div className="mt-1.5 border-t border-line pt-1.5 text-[11px] font-semibold text-muted uppercase">Largest</div>
          {largest.map((item, i) => (
            <TooltipRow key={`${item.label}-${i}`} label={item.label} value={formatSignedMoney(item.amount, true)} />
          ))}
        </>
      )}
    </TooltipBox>
  );
}
