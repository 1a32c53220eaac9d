// Each month of a year: how net worth moved, split into what investments
// earned and new money from income or from elsewhere.
import { useMemo } from "react";
import { useMonthlyMoney } from "../dashboard";
import { monthlyChanges, type YearBasis } from "../finance";
import { useAppContext, usePortfolioTracks } from "../app";
import { today } from "../format";

export function useMonthlyChanges(year: number, basis: YearBasis) {
  const { memberId } = useAppContext();
  const tracks = usePortfolioTracks(memberId);
  const money = useMonthlyMoney(year, basis);
  const data = useMemo(() => {
    if (!tracks.data || !money.data) return undefined;
    const asOf = today();
    const assets = tracks.data.tracks.filter((track) => !track.liability);
    const loans = tracks.data.tracks.filter((track) => track.liability);
    const months = money.data.months.map((month) => month.key).filter((key) => key <= asOf.slice(0, 7));
    const flows = new Map(money.data.months.map((month) => [month.key, month]));
    const incomeMonths = money.data.hasIncome ? Object.fromEntries(flows) : undefined;
    return {
      rows: monthlyChanges(assets, loans, months, asOf, incomeMonths),
      flows,
      assets,
      hasIncome: money.data.hasIncome,
      historyFailed: tracks.data.historyFailed,
    };
  }, [tracks.data, money.data]);
  return { data, money: money.data, isLoading: tracks.isLoading || money.isLoading };
}
