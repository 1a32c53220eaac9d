// Each month's change of net worth split into what the money earned, what
// was borrowed or repaid, and the new savings, with how much of them the
// month's income explains. The holdings' money is taken as it crossed the
// bank account, as the month's income and spending are: rent a property pays
// is the month's income, not also money taken out of the property.
import { addDays, daysBetween } from "../../format";
import { cashSideTrack, type Track } from "../tracks";
import { growthBetween } from "./growthBetween";
import { loanFlowsBetween } from "./loanFlows";
import { monthEnd } from "./monthEnd";

/** The cash-flow month's figure that matters here: money that came from elsewhere than income. */
export type IncomeMonth = { fromOther: number };

export type MonthChange = {
  /** YYYY-MM. */
  key: string;
  a: string;
  b: string;
  partial: boolean;
  nwStart: number;
  nwEnd: number;
  change: number;
  /** What the investments earned, less interest added to loans. */
  earned: number;
  ret: number | null;
  added: number;
  withdrawn: number;
  borrowed: number;
  repaid: number;
  interestAdded: number;
  newMoney: number;
  fromIncome: number;
  notFromIncome: number;
  /** Holdings valued from a month-end price more than 10 days old. */
  stale: string[];
};

const staleAfterDays = 10;

function staleLabels(tracks: readonly Track[], date: string): string[] {
  return tracks
    .filter((track) => {
      const priced = track.priceDate?.(date);
      return priced != null && daysBetween(priced, date) > staleAfterDays && track.value(date) > 0;
    })
    .map((track) => track.label);
}

export function monthlyChanges(
  assetTracks: readonly Track[],
  liabilityTracks: readonly Track[],
  months: readonly string[],
  asOf: string,
  incomeByMonth?: Readonly<Record<string, IncomeMonth>>,
): MonthChange[] {
  const rows: MonthChange[] = [];
  const assets = assetTracks.map(cashSideTrack);
  for (const key of months) {
    const first = `${key}-01`;
    if (first > asOf) break;
    const a = addDays(first, -1);
    const end = monthEnd(first);
    const b = end < asOf ? end : asOf;
    const moved = growthBetween(assets, a, b);
    const loans = loanFlowsBetween(liabilityTracks, a, b);
    const { borrowed, repaid, interestAdded } = loans;
    const newMoney = moved.netIn - borrowed + repaid;
    const income = incomeByMonth && Object.hasOwn(incomeByMonth, key) ? incomeByMonth[key] : undefined;
    const fromIncome = income && newMoney > 0 ? Math.min(newMoney, Math.max(0, newMoney - income.fromOther)) : 0;
    const nwStart = moved.start - loans.start;
    const nwEnd = moved.end - loans.end;
    const stale = new Set<string>();
    for (const date of [a, b]) if (date < asOf) for (const label of staleLabels(assets, date)) stale.add(label);
    rows.push({
      key,
      a,
      b,
      partial: b < end,
      nwStart,
      nwEnd,
      change: nwEnd - nwStart,
      earned: moved.growth - interestAdded,
      ret: moved.ret,
      added: moved.added,
      withdrawn: moved.withdrawn,
      borrowed,
      repaid,
      interestAdded,
      newMoney,
      fromIncome,
      notFromIncome: newMoney - fromIncome,
      stale: [...stale],
    });
  }
  return rows;
}
