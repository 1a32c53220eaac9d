// The money model of one year, and of any span, for the member in view.
import { useCallback, useMemo } from "react";
import type { YearBasis } from "../../finance";
import { useAppContext, usePortfolioTracks } from "../../app";
import { today } from "../../format";
import { useCashSources } from "./cashSources";
import { moneyModel, monthMoney } from "./moneyModel";
import { moneyTotals } from "./moneyTotals";
import { monthShift } from "./trackCash";

/** Twelve months from April of the year (financial year) or from January. */
export function monthsOfYear(year: number, basis: YearBasis): string[] {
  return Array.from({ length: 12 }, (_, i) => monthShift(`${year}-${basis === "fy" ? "04" : "01"}`, i));
}

/** The months from the first date's month to the second's, both included. */
export function monthsBetween(from: string, to: string): string[] {
  const months: string[] = [];
  for (let month = from.slice(0, 7); month <= to.slice(0, 7); month = monthShift(month, 1)) months.push(month);
  return months;
}

function useMoneyInputs() {
  const { memberId } = useAppContext();
  const tracks = usePortfolioTracks(memberId);
  const sources = useCashSources();
  return { tracks: tracks.data?.tracks, sources: sources.data, isLoading: tracks.isLoading || sources.isLoading };
}

export function useMonthlyMoney(year: number, basis: YearBasis) {
  const { tracks, sources, isLoading } = useMoneyInputs();
  const data = useMemo(() => {
    if (!tracks || !sources) return undefined;
    const months = moneyModel(tracks, sources, monthsOfYear(year, basis), today());
    return { months, year: moneyTotals(months), hasIncome: sources.incomes.length > 0, rows: sources.rows, incomes: sources.incomes };
  }, [tracks, sources, year, basis]);
  return { data, isLoading };
}

/** One month's record alone: a month's figures never depend on the months around it, and the year's took the dashboard a tenth of a second. */
export function useMonthMoney(month: string) {
  const { tracks, sources, isLoading } = useMoneyInputs();
  const data = useMemo(() => (tracks && sources ? monthMoney(tracks, sources, month, today()) : undefined), [tracks, sources, month]);
  return { data, isLoading };
}

/** A function giving the totals of the months from one date to another; null while loading or when no income is recorded. */
export function useMoneyForPeriod() {
  const { tracks, sources } = useMoneyInputs();
  return useCallback(
    (from: string, to: string) => {
      if (!tracks || !sources || sources.incomes.length === 0) return null;
      return moneyTotals(moneyModel(tracks, sources, monthsBetween(from, to), today()));
    },
    [tracks, sources],
  );
}
