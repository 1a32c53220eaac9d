// The reports: wealth growth, cash flow and the tax planner.
export { CashFlowPage } from "./CashFlowPage";
export { GrowthReportPage } from "./GrowthReportPage";
export { TaxPage } from "./TaxPage";
