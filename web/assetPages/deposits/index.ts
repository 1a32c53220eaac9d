// Deposits and fixed income: the fixed-income page and a deposit's own page.
export { FixedIncomePage } from "./FixedIncomePage";
