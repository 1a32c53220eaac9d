// Where a property stands on a date: what it cost, what it earned, what is
// still owed on it, and its returns with and without its loans.
import { loanChargesUntil, loanTerms } from "../loans";
import { type CashFlow, sumOf, xirr } from "../maths";
import { isCapitalCostKind, isRunningCostKind } from "./propertyCostKinds";
import { amountOf, expandPropertyEntries, saleOf } from "./propertyEntries";
import { loanBalanceOn, loanPaymentsWithin } from "./propertyLoans";
import type { PropertyInput, PropertySale } from "./propertyTypes";
import { propertyValueOn } from "./propertyValue";
import { rentReceipts } from "./rentReceipts";

export type PropertyPosition = {
  value: number;
  totalCost: number;
  allInCost: number;
  loanCharges: number;
  capital: number;
  running: number;
  maintenance: number;
  otherUpkeep: number;
  rent: number;
  loanOutstanding: number;
  equity: number;
  interestPaid: number;
  principalPaid: number;
  sale: PropertySale | null;
  propertyXirr: number | null;
  equityXirr: number | null;
};

export function propertyPosition(input: PropertyInput, date: string): PropertyPosition {
  const items = expandPropertyEntries(input.entries, date);
  const sale = saleOf(items);
  const end = sale?.date ?? date;
  const upToEnd = items.filter((item) => item.date <= end);
  const capitalItems = upToEnd.filter((item) => isCapitalCostKind(item.kind));
  const runningItems = upToEnd.filter((item) => isRunningCostKind(item.kind));
  const capital = sumOf(capitalItems, amountOf) * input.share;
  const running = sumOf(runningItems, amountOf) * input.share;
  const maintenance = sumOf(runningItems.filter((item) => item.kind === "maintenance"), amountOf) * input.share;

  const receipts = rentReceipts(input.rents, end);
  const rent = sumOf(receipts, amountOf);
  const value = sale ? 0 : propertyValueOn(input, date);
  const netSale = sale ? (sale.price - sale.costs) * input.share : 0;
  const exitValue = sale ? netSale : value;

  // Investor's signs: money put in negative, money received positive.
  const propertyFlows: CashFlow[] = [
    ...[...capitalItems, ...runningItems].map((item) => ({ date: item.date, amount: -item.amount * input.share })),
    ...receipts,
  ];
  const propertyXirr = xirr([...propertyFlows, { date: end, amount: exitValue }]);

  const loanFlows: CashFlow[] = [];
  let interestPaid = 0;
  let principalPaid = 0;
  let loanOutstanding = 0;
  let loanCharges = 0;
  let linked = 0;
  for (const loan of input.loans) {
    const terms = loanTerms(loan);
    const firstPayout = terms?.payouts[0]?.date;
    if (!terms || !firstPayout || firstPayout > end) continue;
    linked++;
    for (const payout of terms.payouts) if (payout.date <= end) loanFlows.push({ date: payout.date, amount: payout.amount });
    for (const row of loanPaymentsWithin(loan, firstPayout, end)) {
      loanFlows.push({ date: row.date, amount: -(row.emi + (row.gst ?? 0)) });
      interestPaid += row.interest;
      principalPaid += row.principal;
    }
    loanOutstanding += loanBalanceOn(loan, end, date);
    for (const charge of loanChargesUntil(loan, end)) {
      loanCharges += charge.amount;
      if (!charge.financed) loanFlows.push({ date: charge.date < firstPayout ? firstPayout : charge.date, amount: -charge.amount });
    }
  }
  const equityXirr =
    linked > 0 ? xirr([...propertyFlows, ...loanFlows, { date: end, amount: exitValue - loanOutstanding }]) : propertyXirr;

  const owed = sale ? 0 : loanOutstanding;
  return {
    value,
    totalCost: capital + running,
    allInCost: capital + running + interestPaid + loanCharges,
    loanCharges,
    capital,
    running,
    maintenance,
    otherUpkeep: running - maintenance,
    rent,
    loanOutstanding: owed,
    equity: sale ? value : value - owed,
    interestPaid,
    principalPaid,
    sale,
    propertyXirr,
    equityXirr,
  };
}
