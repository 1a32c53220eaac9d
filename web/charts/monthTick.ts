const shortMonth = new Intl.DateTimeFormat("en-IN", { month: "short", timeZone: "UTC" });
const longMonthYear = new Intl.DateTimeFormat("en-IN", { month: "long", year: "numeric", timeZone: "UTC" });

function utcDate(iso: string): Date {
  return new Date(Date.UTC(Number(iso.slice(0, 4)), Number(iso.slice(5, 7)) - 1, 1));
}

/** A date on the x axis: the short month and the year, as in Jan '24. */
export function monthTick(iso: string): string {
  if (!/^\d{4}-\d{2}/.test(iso)) return "";
  return `${shortMonth.format(utcDate(iso))} '${iso.slice(2, 4)}`;
}

/**
 * The dates to tick on an axis of irregular points: the first of each month,
 * so that two points in one month do not both read as that month.
 */
export function firstOfEachMonth(dates: readonly string[]): string[] {
  return dates.filter((date, i) => i === 0 || date.slice(0, 7) !== dates[i - 1].slice(0, 7));
}

/** The short month name alone, for columns of consecutive months. */
export function monthName(iso: string): string {
  return /^\d{4}-\d{2}/.test(iso) ? shortMonth.format(utcDate(iso)) : "";
}

/** The month and year in full, as in January 2024. */
export function monthAndYear(iso: string): string {
  return /^\d{4}-\d{2}/.test(iso) ? longMonthYear.format(utcDate(iso)) : "";
}
