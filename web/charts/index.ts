export { AllocationDots, type AllocationDotsProps, type AllocationItem } from "./AllocationDots";
export type { AllocationPart } from "./allocationBar";
export { BarList, type BarListItem, type BarListProps } from "./BarList";
export { CardGrid } from "./CardGrid";
export { CardItem } from "./CardItem";
export { CashFlowBars, type CashFlowItem, type CashFlowMonth } from "./CashFlowBars";
export { categoryColor, categoryColors, paletteColor, paletteColors, pathColors } from "./chartColors";
export { ChartLegend } from "./ChartLegend";
export { axisTickStyle } from "./chartStyle";
export { TooltipBox, TooltipRow, type TooltipRowProps } from "./ChartTooltip";
export { compactMoneyTick } from "./compactMoneyTick";
export { CountToggle, type CountOption, type CountToggleProps } from "./CountToggle";
export { DetailSection, type DetailSectionProps, type DetailStat } from "./DetailSection";
export { GrowthByYearBars, type GrowthYearRow } from "./GrowthByYearBars";
export { HoldingValueChart, type HoldingPoint, type HoldingValueChartProps } from "./HoldingValueChart";
export { InlineSelect, type InlineSelectProps } from "./InlineSelect";
export { KindPicker, type KindOption } from "./KindPicker";
export { type Kpi, KpiTile } from "./KpiTile";
export {
  cashFlowLegendFor,
  growthByYearLegend,
  type LegendItem,
  loanBalanceLegend,
  loanYearLegend,
  netWorthChartLegend,
  savedEarnedLegend,
} from "./legends";
export { LoanBalanceChart, type LoanBalanceChartProps, type LoanBalancePoint } from "./LoanBalanceChart";
export { type LoanMark, loanMarks } from "./loanMarks";
export { LoanYearBars, type LoanYearRow } from "./LoanYearBars";
export { monthTick } from "./monthTick";
export { NetWorthChart, type NetWorthChartProps } from "./NetWorthChart";
export { niceTicks } from "./niceTicks";
export { NoteBar } from "./NoteBar";
export { NotTrackingYet, type UntrackedKind } from "./NotTrackingYet";
export { type DotShare, percentDots } from "./percentDots";
export { SavedVsEarnedBars, type SavedEarnedRow } from "./SavedVsEarnedBars";
export { type Stat, StatRow } from "./StatRow";
export { SummaryCard, type SummaryCardProps } from "./SummaryCard";
export { chartSeries } from "./chartSeries";
export { ValueChart, type ValueChartProps } from "./ValueChart";
export { type ValueChartRange, valueChartRange } from "./valueChartRange";
export { type WhatIfPath, WhatIfPathsChart } from "./WhatIfPathsChart";
