// Each month of a year: how net worth moved, split into what investments
// earned and new money from income or from elsewhere.
import { useMemo } from "react";
import { useMonthlyMoney } from "../dashboard";
import { cashSideTrack, monthlyChanges, type YearBasis } from "../finance";
import { useAppContext, usePortfolioTracks } from "../app";
import { today } from "../format";

export function useMonthlyChanges(year: number, basis: YearBasis) {
  const { memberId } = useAppContext();
  const tracks = usePortfolioTracks(memberId);
  const money = useMonthlyMoney(year, basis);
  const data = useMemo(() => {
    if (!tracks.data || !money.data) return undefined;
    const asOf = today();
    // The month's tiles and movers count money as the split does, so that they add up to what was earned.
    const assets = tracks.data.tracks.filter((track) => !track.liability).map(cashSideTrack);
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
