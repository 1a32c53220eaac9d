import { Area, CartesianGrid, ComposedChart, Line, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import { DASH, formatDate, formatMoney, formatMoneyShort } from "../format";
import { areaGradient, useGradientId } from "./AreaGradient";
import { datedDescription } from "./chartDescriptions";
import { ChartFrame } from "./ChartFrame";
import { xAxisProps, yAxisProps } from "./axisProps";
import { ChartEmpty } from "./ChartEmpty";
import { pathColors } from "./chartColors";
import { chartMargin, gridStroke } from "./chartStyle";
import { hoveredRow, TooltipBox, TooltipRow } from "./ChartTooltip";
import { monthTick } from "./monthTick";

export type WhatIfPath = { label: string; points: readonly { date: string; value: number }[] };

type PathRow = { date: string; values: Array<number | undefined> };

/** Up to three courses of the same money side by side: what happened and what might have. */
export function WhatIfPathsChart({ paths, height = 240 }: { paths: readonly WhatIfPath[]; height?: number }) {
  const gradientId = useGradientId();
  const shown = paths.slice(0, pathColors.length);
  const rows: PathRow[] = (shown[0]?.points ?? []).map((point, i) => ({
    date: point.date,
    values: shown.map((path) => path.points[i]?.value),
  }));
  if (rows.length < 2) return <ChartEmpty height={height} text="Not enough history to chart yet." />;

  return (
    <ChartFrame name="The paths side by side" description={datedDescription(rows, (last) => shown.map((path, i) => [path.label, last.values[i] ?? 0]))}>
      {(label) => (
        <ResponsiveContainer width="100%" height={height}>
          <ComposedChart {...label} data={rows} margin={chartMargin}>
            {areaGradient(gradientId, pathColors[0])}
            <CartesianGrid vertical={false} stroke={gridStroke} />
            <XAxis dataKey="date" tickFormatter={monthTick} minTickGap={28} {...xAxisProps} />
            <YAxis domain={["auto", "auto"]} tickFormatter={(value: number) => formatMoneyShort(value)} {...yAxisProps} />
            <Tooltip isAnimationActive={false} content={(props) => <PathsTooltip row={hoveredRow<PathRow>(props)} paths={shown} />} />
            <Area
              dataKey={(row: PathRow) => row.values[0]}
              name={shown[0].label}
              type="monotone"
              stroke={pathColors[0]}
              strokeWidth={2}
              fill={`url(#${gradientId})`}
              isAnimationActive={false}
            />
            {shown.length > 1 && (
              <Line dataKey={(row: PathRow) => row.values[1]} name={shown[1].label} type="monotone" stroke={pathColors[1]} strokeWidth={2} dot={false} isAnimationActive={false} />
            )}
            {shown.length > 2 && (
              <Line
                dataKey={(row: PathRow) => row.values[2]}
                name={shown[2].label}
                type="monotone"
                stroke={pathColors[2]}
                strokeWidth={2}
                strokeDasharray="5 3"
                dot={false}
                isAnimationActive={false}
              />
            )}
          </ComposedChart>
        </ResponsiveContainer>
      )}
    </ChartFrame>
  );
}

function PathsTooltip({ row, paths }: { row: PathRow | null; paths: readonly WhatIfPath[] }) {
  if (!row) return null;
  return (
    <TooltipBox title={formatDate(row.date)}>
      {paths.map((path, i) => {
        const value = row.values[i];
        return <TooltipRow key={path.label} label={path.label} color={pathColors[i]} value={value == null ? DASH : formatMoney(value)} />;
      })}
    </TooltipBox>
  );
}
