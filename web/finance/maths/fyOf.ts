/** The start year of a date's financial year (1 April to 31 March). */
export function fyOf(date: string): number {
  const year = Number(date.slice(0, 4));
  return date.slice(5, 10) < "04-01" ? year - 1 : year;
}
