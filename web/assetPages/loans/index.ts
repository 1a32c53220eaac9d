// The loan's own page and what it is built from.
export { LoanPage } from "./LoanPage";
