// Growth over time: statistics over the value tracks and the month-end history.
export { growthBetween, type GrowthStats } from "./growthBetween";
export { historyFailures, updateHistoryIfDue } from "./historyDue";
export { monthEnd } from "./monthEnd";
export { type HistoryUpdate, updateMonthEndHistory } from "./monthEndHistory";
export { monthEndPoints } from "./monthEndPoints";
export { type MonthEndPoint, monthEndSeries } from "./monthEndSeries";
export { type IncomeMonth, type MonthChange, monthlyChanges } from "./monthlyChanges";
export { tracksXirr, type XirrEntry, xirrEntries } from "./tracksXirr";
export { loadPortfolioTracks, type PortfolioTracks } from "./loadPortfolioTracks";
export { addLoanFlows, growthStart, type YearBasis, type YearGrowth, type YearGrowthWithLoans, yearlyGrowth } from "./yearlyGrowth";
