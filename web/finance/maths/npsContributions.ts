import { type StoredData, storedDate, storedList } from "./storedFields";
import { toNumber } from "./toNumber";

/**
 * The contributions of one financial year: the member's own, the employer's,
 * whether any were made, and whether the stored statement periods cover the
 * whole year (up to `asOf` for the running year), so that a missing
 * contribution can be told from a missing statement.
 */
export function npsFyContributions(
  data: StoredData,
  fyStart: number,
  asOf: string,
): { own: number; employer: number; covered: boolean; any: boolean } {
  const first = `${fyStart}-04-01`;
  const last = `${fyStart + 1}-03-31`;
  // An earlier reader stored a withdrawal among the contributions, as a
  // negative one: it is no contribution, and takes nothing off the deduction.
  const inYear = storedList(data.contributions).filter((c) => {
    const date = storedDate(c.date);
    const withdrawal = toNumber(c.total) < 0 || /withdraw/i.test(String(c.particulars ?? ""));
    return date !== "" && date >= first && date <= last && !withdrawal;
  });
  const coveredTo = last < asOf ? last : asOf;
  const covered = storedList(data.periods).some((p) => {
    const from = storedDate(p.from);
    return from !== "" && from <= first && storedDate(p.to) >= coveredTo;
  });
  return {
    own: inYear.reduce((sum, c) => sum + toNumber(c.employee), 0),
    employer: inYear.reduce((sum, c) => sum + toNumber(c.employer), 0),
    covered,
    any: inYear.length > 0,
  };
}
