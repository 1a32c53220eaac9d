// The reports: wealth growth, cash flow and the tax planner.
export { GrowthReportPage } from "./GrowthReportPage";
