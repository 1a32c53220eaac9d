// The money model over the member's value tracks and money sources: months
// of it, or one month alone (a month's figures never depend on the months
// around it).
import type { Track } from "../../finance";
import type { CashSources } from "./cashSources";
import { monthlyMoney } from "./monthlyMoney";
import type { MonthRecord } from "./moneyTypes";

export type MonthMoney = { month: MonthRecord; hasIncome: boolean };

export function moneyModel(tracks: readonly Track[], sources: CashSources, months: string[], asOf: string): MonthRecord[] {
  return monthlyMoney({ tracks, incomes: sources.incomes, holdings: sources.holdings, months, asOf, payroll: sources.payroll, sips: sources.sips });
}

/** One month's record (YYYY-MM) as of `asOf`. */
export function monthMoney(tracks: readonly Track[], sources: CashSources, month: string, asOf: string): MonthMoney {
  const [record] = moneyModel(tracks, sources, [month], asOf);
  return { month: record, hasIncome: sources.incomes.length > 0 };
}
