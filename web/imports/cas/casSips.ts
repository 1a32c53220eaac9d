// Comparing a holding's SIP plans with the purchases a statement shows, and
// spotting SIPs the owner has not set up.
import { detectSipPattern, reconcileSipsWithCas } from "../../finance";
import { dbFirst, dbQuery } from "../../data";
import { addMonths, today } from "../../format";
import type { CasPeriod, CasScheme } from "../reading";
import type { CasImportSummary } from "./casSummary";

// Bounds that no date lies between: a statement without a readable period
// shows the matching no statement rows.
const NO_PERIOD = { from: "9999-12-31", to: "0000-01-01" };

type ImportedRow = { id: number; date: string; amount_minor: number; units: number; type: string; folio: string | null };

/** Adds the holding's reconciliation (when it holds anything) and a suggestion to the summary. */
export async function matchCasSips(
  instrumentId: number,
  memberId: number,
  scheme: CasScheme,
  period: CasPeriod,
  summary: CasImportSummary,
): Promise<void> {
  const known = period.from && period.to ? { from: period.from, to: period.to } : NO_PERIOD;
  const match = await reconcileSipsWithCas(instrumentId, memberId, known, scheme.name);
  if (match.matched.length || match.changed.length || match.missed.length || match.pending.length) summary.sips.push(match);

  if (await dbFirst("SELECT id FROM sips WHERE instrument_id=? AND member_id=?", [instrumentId, memberId])) return;
  const rows = (
    await dbQuery<ImportedRow>(
      "SELECT id, date, amount_minor, units, type, folio FROM transactions WHERE instrument_id=? AND member_id=? AND source='cas'",
      [instrumentId, memberId],
    )
  ).map((row) => ({ ...row, amount: row.amount_minor / 100 }));
  const pattern = detectSipPattern(rows);
  if (!pattern) return;
  const lastBuy = rows
    .filter((row) => row.units > 0)
    .map((row) => row.date)
    .sort()
    .at(-1);
  if (!lastBuy || lastBuy < addMonths(period.to ?? today(), -2)) return;
  summary.sipSuggestions.push({ ...pattern, instrumentId, memberId, name: scheme.name, folio: scheme.folio, lastBuy });
}
