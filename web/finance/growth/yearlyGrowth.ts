// Growth year by year, by financial year (April to March) or calendar year,
// and how the family's loans moved in the same years.
import { fyLabel } from "../../format";
import { fyOf } from "../maths";
import type { Track } from "../tracks";
import { growthBetween, type GrowthStats } from "./growthBetween";
import { loanFlowsBetween } from "./loanFlows";

export type YearBasis = "fy" | "calendar";

export type YearGrowth = GrowthStats & {
  /** The financial year's start year, or the calendar year. */
  year: number;
  label: string;
  a: string;
  b: string;
  /** The year is not over: it ends on the valuation date. */
  partial: boolean;
};

export type YearGrowthWithLoans = YearGrowth & {
  owedStart: number;
  owedEnd: number;
  borrowed: number;
  repaid: number;
  /** Interest added to what is owed: a cost, counted in `growth`. */
  interestAdded: number;
  nwStart: number;
  nwEnd: number;
  saved: number;
};

const yearOf = (date: string, basis: YearBasis) => (basis === "fy" ? fyOf(date) : Number(date.slice(0, 4)));

const yearStart = (year: number, basis: YearBasis) => (basis === "fy" ? `${year}-03-31` : `${year - 1}-12-31`);

/** The year of the first money put in, at most `years` years back from the valuation date's. */
function firstYear(assets: readonly Track[], basis: YearBasis, asOf: string, years: number): number {
  let earliest = asOf;
  for (const track of assets) for (const item of track.money) if (item.date < earliest) earliest = item.date;
  return Math.max(yearOf(earliest, basis), yearOf(asOf, basis) - (years - 1));
}

/** Where the first year of `yearlyGrowth` starts: the date its figures, and the returns beside them, count from. */
export function growthStart(tracks: readonly Track[], basis: YearBasis, asOf: string, years = 15): string {
  return yearStart(firstYear(tracks.filter((track) => !track.liability), basis, asOf, years), basis);
}

/** From the year of the first money put in (at most `years` years back) to the valuation date's year. */
export function yearlyGrowth(tracks: readonly Track[], basis: YearBasis, asOf: string, years = 15): YearGrowth[] {
  const assets = tracks.filter((track) => !track.liability);
  const last = yearOf(asOf, basis);

  const rows: YearGrowth[] = [];
  for (let year = firstYear(assets, basis, asOf, years); year <= last; year++) {
    const a = yearStart(year, basis);
    const fullEnd = basis === "fy" ? `${year + 1}-03-31` : `${year}-12-31`;
    const b = fullEnd > asOf ? asOf : fullEnd;
    rows.push({ ...growthBetween(assets, a, b), year, label: basis === "fy" ? fyLabel(year) : String(year), a, b, partial: b !== fullEnd });
  }
  return rows;
}

/**
 * What was owed at each year's ends, borrowed and repaid within it, and what
 * was saved besides. Interest added to a loan lowers what the money earned,
 * so saved and earned still add up to the change of net worth.
 */
export function addLoanFlows(rows: readonly YearGrowth[], liabilityTracks: readonly Track[]): YearGrowthWithLoans[] {
  return rows.map((row) => {
    const loans = loanFlowsBetween(liabilityTracks, row.a, row.b);
    const { borrowed, repaid, interestAdded } = loans;
    return {
      ...row,
      growth: row.growth - interestAdded,
      owedStart: loans.start,
      owedEnd: loans.end,
      borrowed,
      repaid,
      interestAdded,
      nwStart: row.start - loans.start,
      nwEnd: row.end - loans.end,
      saved: row.netIn - borrowed + repaid,
    };
  });
}
