// The dashboard, and the money model and holdings treemap other pages share.
export { changeBaseDates, holdingGroupCards, holdingGroups, type HoldingGroupCard } from "./holdingGroups";
export { type Freshness, priceFreshness } from "./priceFreshness";
export { refreshToast } from "./refreshToast";
export { classPage } from "./classPages";
export { monthlyMoney, type MonthlyMoneyInput } from "./money/monthlyMoney";
export { moneyTotals } from "./money/moneyTotals";
export { leftOverText, monthOutgoings, type MonthOutgoings } from "./money/monthOutgoings";
export { upcomingMoney } from "./money/upcomingMoney";
export { premiumDates } from "./money/premiumDates";
export { medianOf } from "./money/medianOf";
export type * from "./money/moneyTypes";
export { squarifiedTreemap, type TreemapRect } from "./treemap/squarifiedTreemap";
export { shortFundName } from "./treemap/shortFundName";
export { type TreemapItem } from "./treemap/treemapBoxes";
