// Deposits and fixed income: the fixed-income page and a deposit's own page.
export { DepositPage } from "./DepositPage";
export { FixedIncomePage } from "./FixedIncomePage";
