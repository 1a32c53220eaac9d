// Which depository statements a member's ledger has taken in: their dates,
// and on each the securities it listed that were left unselected. A
// security such a statement does not list is not held on its date; one that
// was left unselected is left as the ledger has it.
import { dbFirst, dbQuery, parseJsonObject } from "../../data";
import { HOLDING_DESCRIPTION } from "../reading";

export type StatementCoverage = {
  dates: string[];
  /** The ISINs each date's statement listed but did not bring in. */
  leftOut: Map<string, Set<string>>;
};

/** This import's own depository statement, when it is one with a known date. */
export type CoveredStatement = { date: string; leftOut: string[] };

/** The dates a holding of this ISIN is settled on. */
export const datesFor = (coverage: StatementCoverage, isin: string) => coverage.dates.filter((date) => !coverage.leftOut.get(date)?.has(isin));

/**
 * The member's depository statements: those recorded by their imports (a
 * record made before the member existed belongs to a member since deleted),
 * those whose rows of shares, ETFs and bonds the ledger holds (a registrars'
 * statement lists funds alone), and the one being imported.
 */
export async function statementCoverage(memberId: number, current: CoveredStatement | null): Promise<StatementCoverage> {
  const member = await dbFirst<{ created_at: string }>("SELECT created_at FROM members WHERE id = ?", [memberId]);
  const recorded = await dbQuery<{ stats: string | null; imported_at: string }>("SELECT stats, imported_at FROM imports WHERE format = 'NSDL_CDSL'");
  const demat = await dbQuery<{ date: string }>(
    "SELECT DISTINCT t.date FROM transactions t JOIN instruments i ON i.id = t.instrument_id " +
      "WHERE t.member_id = ? AND t.source = 'cas' AND t.note = ? AND i.kind != 'mf'",
    [memberId, HOLDING_DESCRIPTION],
  );
  const leftOut = new Map<string, Set<string>>();
  const dates = new Set(demat.map((row) => row.date));
  const cover = (date: string, isins: unknown) => {
    dates.add(date);
    for (const isin of Array.isArray(isins) ? isins : []) {
      if (typeof isin !== "string") continue;
      if (!leftOut.has(date)) leftOut.set(date, new Set());
      leftOut.get(date)!.add(isin);
    }
  };
  for (const { stats, imported_at } of recorded) {
    const summary = parseJsonObject(stats);
    const to = (summary.period as { to?: unknown } | undefined)?.to;
    if (summary.memberId !== memberId || typeof to !== "string" || (member && imported_at < member.created_at)) continue;
    cover(to, summary.leftOut);
  }
  if (current) cover(current.date, current.leftOut);
  return { dates: [...dates].sort(), leftOut };
}
