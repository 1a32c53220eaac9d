import { Bar, BarChart, CartesianGrid, Cell, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import { formatMoney, formatMoneyShort, formatPct } from "../format";
import { loanYearFigures, yearlyDescription } from "./chartDescriptions";
import { ChartFrame } from "./ChartFrame";
import { xAxisProps, yAxisProps } from "./axisProps";
import { barCursor, chartMargin, gridStroke, withoutFy } from "./chartStyle";
import { hoveredRow, TooltipBox, TooltipRow } from "./ChartTooltip";

export type LoanYearRow = {
  label: string;
  interest: number;
  principal: number;
  prepaid: number;
  balance: number;
  future?: boolean;
};

const parts = [
  { field: "interest", color: "var(--s6)" },
  { field: "principal", color: "var(--s3)" },
  { field: "prepaid", color: "var(--s0)" },
] as const;

/** Per year of a loan: interest, principal and prepayments, the years to come paler. */
export function LoanYearBars({ rows, height = 230 }: { rows: readonly LoanYearRow[]; height?: number }) {
  return (
    <ChartFrame name="Interest, principal and prepayments, year by year" description={yearlyDescription(rows, loanYearFigures)}>
      {(label) => (
        <ResponsiveContainer width="100%" height={height}>
          <BarChart {...label} data={rows as LoanYearRow[]} margin={chartMargin}>
            <CartesianGrid vertical={false} stroke={gridStroke} />
            <XAxis dataKey="label" tickFormatter={withoutFy} {...xAxisProps} />
            <YAxis tickFormatter={(value: number) => formatMoneyShort(value)} {...yAxisProps} />
            <Tooltip isAnimationActive={false} cursor={barCursor} content={(props) => <LoanYearTooltip row={hoveredRow<LoanYearRow>(props)} />} />
            {parts.map(({ field, color }) => (
              <Bar key={field} dataKey={field} stackId="year" fill={color} maxBarSize={38} isAnimationActive={false}>
                {rows.map((row) => (
                  <Cell key={row.label} fillOpacity={row.future ? 0.45 : 1} />
                ))}
              </Bar>
            ))}
          </BarChart>
        </ResponsiveContainer>
      )}
    </ChartFrame>
  );
}

/** "2024-25" is a financial year, named in full in the tooltip. */
function yearTitle(label: string): string {
  const bare = withoutFy(label);
  return /^\d{4}-\d{2}$/.test(bare) ? `FY ${bare}` : label;
}

function LoanYearTooltip({ row }: { row: LoanYearRow | null }) {
  if (!row) return null;
  const paid = row.interest + row.principal + row.prepaid;
  return (
    <TooltipBox title={`${yearTitle(row.label)}${row.future ? " (to come)" : ""}`}>
      <TooltipRow
        label="Interest"
        color="var(--s6)"
        value={paid > 0 ? `${formatMoney(row.interest)} · ${formatPct(row.interest / paid, 0)}` : formatMoney(row.interest)}
      />
      <TooltipRow label="Principal in EMIs" color="var(--s3)" value={formatMoney(row.principal)} />
      {row.prepaid > 0 && <TooltipRow label="Prepaid" color="var(--s0)" value={formatMoney(row.prepaid)} />}
      <TooltipRow label="Owed at the end" value={formatMoney(row.balance)} bold />
    </TooltipBox>
  );
}
