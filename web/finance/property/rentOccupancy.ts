// How much of the time since the first tenancy a property was let, and the
// rent it earns now.
import { addDays, daysBetween } from "../../format";
import { incomeAmountOn, type IncomeRecord } from "../income";
import { isFrequency, periodsPerYear } from "../maths";

export type TenancySpan = {
  source: IncomeRecord;
  start: string;
  end: string | null;
  /** Started, and not ended on or before the date. */
  current: boolean;
  upcoming: boolean;
};

export type VacancyGap = { from: string; to: string; months: number; open: boolean };

export type RentOccupancy = {
  spans: TenancySpan[];
  gaps: VacancyGap[];
  occupancyPct: number | null;
  vacantMonths: number;
};

const daysPerMonth = 30.4375;

const runsOn = (rent: IncomeRecord, date: string) => rent.start <= date && !(rent.end && rent.end <= date);

/** Periods a year of a rent; a monthly rent when the frequency is unknown. */
export function rentPeriodsPerYear(rent: IncomeRecord): number {
  return isFrequency(rent.frequency) ? periodsPerYear[rent.frequency] : 12;
}

export function rentOccupancy(rents: IncomeRecord[], date: string): RentOccupancy {
  const spans = rents
    .filter((rent) => rent.frequency !== "once" && rent.start)
    .sort((a, b) => (a.start < b.start ? -1 : a.start > b.start ? 1 : 0))
    .map((rent) => ({ source: rent, start: rent.start, end: rent.end, current: runsOn(rent, date), upcoming: rent.start > date }));
  const started = spans.filter((span) => span.start <= date);
  if (started.length === 0) return { spans, gaps: [], occupancyPct: null, vacantMonths: 0 };

  const gap = (from: string, to: string, open: boolean): VacancyGap => ({
    from,
    to,
    months: (daysBetween(from, to) + 1) / daysPerMonth,
    open,
  });
  const gaps: VacancyGap[] = [];
  let covered = started[0].end ?? date;
  for (const span of started.slice(1)) {
    if (span.start > addDays(covered, 1)) gaps.push(gap(addDays(covered, 1), addDays(span.start, -1), false));
    const spanEnd = span.end ?? date;
    if (spanEnd > covered) covered = spanEnd;
  }
  if (covered < date) gaps.push(gap(addDays(covered, 1), date, true));

  const vacantMonths = gaps.reduce((sum, g) => sum + g.months, 0);
  const monthsSince = daysBetween(started[0].start, date) / daysPerMonth;
  return { spans, gaps, occupancyPct: monthsSince > 0 ? Math.max(0, 1 - vacantMonths / monthsSince) : null, vacantMonths };
}

/** Rent per month of the tenancies running on the date. */
export function monthlyRentNow(rents: IncomeRecord[], date: string): number {
  return rents
    .filter((rent) => rent.frequency !== "once" && rent.start && runsOn(rent, date))
    .reduce((sum, rent) => sum + (incomeAmountOn(rent, date) * rentPeriodsPerYear(rent)) / 12, 0);
}
