// The growth report's figures: year rows of the counted assets with the
// family's loans beside them, and the totals over those years.
import {
  addLoanFlows,
  growthStart,
  type PortfolioTracks,
  type Track,
  tracksXirr,
  type XirrEntry,
  xirrEntries,
  type YearBasis,
  type YearGrowthWithLoans,
  yearlyGrowth,
} from "../finance";

/** Amounts smaller than this are rounding, not money. */
export const HALF_RUPEE = 0.5;

/** An amount as the screens show it: under half a rupee it is a plain, uncoloured zero. */
export const visibleAmount = (amount: number) => (Math.abs(amount) < HALF_RUPEE ? 0 : amount);

export type GrowthTotals = { saved: number; growth: number; netIn: number; borrowed: number; repaid: number };

export type GrowthReport = {
  assets: Track[];
  loanTracks: Track[];
  rows: YearGrowthWithLoans[];
  /** Loans change what counts as saved in at least one year. */
  loans: boolean;
  /** Counted from the first year's start, as the dashboard's returns by class are. */
  xirr: number | null;
  /** The holdings without money put in that the XIRR counts at their value. */
  xirrEntries: XirrEntry[];
  totals: GrowthTotals;
};

export function growthReport(data: Pick<PortfolioTracks, "tracks" | "excluded">, basis: YearBasis, asOf: string): GrowthReport {
  const assets = data.tracks.filter((track) => !track.liability && !data.excluded.includes(track.bucket));
  const loanTracks = data.tracks.filter((track) => track.liability);
  const rows = assets.length === 0 ? [] : addLoanFlows(yearlyGrowth(assets, basis, asOf), loanTracks);
  const loans =
    loanTracks.length > 0 &&
    rows.some((row) => Math.abs(row.owedStart) >= HALF_RUPEE || Math.abs(row.owedEnd) >= HALF_RUPEE || Math.abs(row.borrowed) >= HALF_RUPEE);
  const totals: GrowthTotals = { saved: 0, growth: 0, netIn: 0, borrowed: 0, repaid: 0 };
  for (const row of rows) {
    totals.saved += row.saved;
    totals.growth += row.growth;
    totals.netIn += row.netIn;
    totals.borrowed += row.borrowed;
    totals.repaid += row.repaid;
  }
  const from = growthStart(assets, basis, asOf);
  return { assets, loanTracks, rows, loans, xirr: tracksXirr(assets, asOf, from), xirrEntries: xirrEntries(assets, from, asOf), totals };
}

/** "Apr 2019" for the financial basis, "Jan 2019" for the calendar one. */
export function startLabel(firstYear: number, basis: YearBasis): string {
  return `${basis === "fy" ? "Apr" : "Jan"} ${firstYear}`;
}

/** Saved and earned as whole percents of the rise, only when all three are positive. */
export function riseSplit(rise: number, saved: number, growth: number): { saved: number; earned: number } | null {
  if (!(rise > 0 && saved > 0 && growth > 0)) return null;
  return { saved: Math.round((saved / rise) * 100), earned: Math.round((growth / rise) * 100) };
}
