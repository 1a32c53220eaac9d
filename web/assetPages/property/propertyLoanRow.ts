// A row of the property page's loans table.
import { type LinkedLoan, loanBalanceOn, loanPaymentsWithin, loanRateOn, loanStartDate, loanTerms, toNumber } from "../../finance";
import { formatDate, formatMoney, formatNumber } from "../../format";

/** What `loanStartDate` answers for a loan with neither a payout nor a first EMI. */
const noStart = "9999-12-31";

export type PropertyLoanRow = { under: string; borrowed: string; interestPaid: string; owed: string };

/**
 * The loan's kind, its rate on the date (after any change) and the day it
 * began (its first payout, not its first EMI), then its figures to the date.
 */
export function propertyLoanRow(data: LinkedLoan["data"], date: string): PropertyLoanRow {
  const terms = loanTerms(data);
  const start = loanStartDate(data);
  const rate = terms ? loanRateOn(terms, date) : toNumber(data.rate);
  const under = [
    typeof data.kind === "string" && data.kind ? data.kind : null,
    `${formatNumber(rate, 2)}%`,
    start === noStart ? null : `from ${formatDate(start)}`,
  ].filter(Boolean);
  const interest = loanPaymentsWithin(data, start, date).reduce((sum, row) => sum + row.interest, 0);
  return {
    under: under.join(" · "),
    borrowed: formatMoney(toNumber(data.principal)),
    interestPaid: formatMoney(interest),
    owed: formatMoney(loanBalanceOn(data, date, date)),
  };
}
