// What holding a property costs or earns month by month and year by year:
// rent against the EMIs of its loans and its upkeep.
import { addDays, addMonths } from "../../format";
import { fyOf, isFrequency, periodsPerYear, toNumber } from "../maths";
import { isRunningCostKind } from "./propertyCostKinds";
import { expandPropertyEntries, isRecurringEntry, propertyEntryAmountOn } from "./propertyEntries";
import { loanPaymentsWithin, loanStartDate } from "./propertyLoans";
import type { PropertyInput } from "./propertyTypes";
import { rentReceipts } from "./rentReceipts";

export type PropertyCarry = {
  rent: number;
  emi: number;
  interest: number;
  upkeep: number;
  net: number;
  /** Rent ÷ EMI, or null without EMIs. */
  emiCovered: number | null;
};

export type PropertyYearCarry = PropertyCarry & { fy: number };

function carry(rent: number, emi: number, interest: number, upkeep: number): PropertyCarry {
  return { rent, emi, interest, upkeep, net: rent - emi - upkeep, emiCovered: emi > 0 ? rent / emi : null };
}

/** One month ("YYYY-MM"): recurring upkeep is spread evenly over the months of its period. */
export function propertyMonthCarry(input: PropertyInput, month: string): PropertyCarry {
  const first = `${month}-01`;
  const last = addDays(addMonths(first, 1), -1);
  const rent = rentReceipts(input.rents, last)
    .filter((receipt) => receipt.date >= first)
    .reduce((sum, receipt) => sum + receipt.amount, 0);
  let emi = 0;
  let interest = 0;
  for (const loan of input.loans) {
    for (const row of loanPaymentsWithin(loan, first, last)) {
      emi += row.emi;
      interest += row.interest;
    }
  }
  let upkeep = 0;
  for (const entry of input.entries) {
    if (!isRunningCostKind(entry.kind) || !isRecurringEntry(entry) || !entry.date) continue;
    if (entry.date > last || (entry.end_date && entry.end_date < first)) continue;
    const amount = Object.hasOwn(entry.data.overrides, month) ? toNumber(entry.data.overrides[month]) : propertyEntryAmountOn(entry, last);
    const perYear = isFrequency(entry.frequency) ? periodsPerYear[entry.frequency] : 1;
    upkeep += (amount * input.share) / (12 / perYear);
  }
  return carry(rent, emi, interest, upkeep);
}

/** Each financial year up to the date, newest first. */
export function propertyCarryByFy(input: PropertyInput, date: string): PropertyYearCarry[] {
  const years = new Map<number, { rent: number; emi: number; interest: number; upkeep: number }>();
  const year = (fy: number) => {
    let found = years.get(fy);
    if (!found) years.set(fy, (found = { rent: 0, emi: 0, interest: 0, upkeep: 0 }));
    return found;
  };
  for (const receipt of rentReceipts(input.rents, date)) year(fyOf(receipt.date)).rent += receipt.amount;
  for (const loan of input.loans) {
    for (const row of loanPaymentsWithin(loan, loanStartDate(loan), date)) {
      year(fyOf(row.date)).emi += row.emi;
      year(fyOf(row.date)).interest += row.interest;
    }
  }
  for (const item of expandPropertyEntries(input.entries, date)) {
    if (isRunningCostKind(item.kind)) year(fyOf(item.date)).upkeep += item.amount * input.share;
  }
  return [...years.entries()]
    .sort(([a], [b]) => b - a)
    .map(([fy, totals]) => ({ fy, ...carry(totals.rent, totals.emi, totals.interest, totals.upkeep) }));
}
