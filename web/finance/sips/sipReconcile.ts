// When a consolidated account statement arrives, the expected instalments
// it confirms give way to its real purchases, and those it should show but
// does not are marked.
import { dbBatch, dbQuery, type Stmt, type Transaction } from "../../data";
import { matchSipInstalments, type SipMatch } from "./sipMatching";
import { type SipLedgerRow, sipPurchaseOf } from "./sipPurchaseRow";

export type SipReconciliation = SipMatch & { instrumentId: number; memberId: number; name: string };

/**
 * One holding's written instalments matched against its statement
 * purchases over the statement's period, with the statements that delete
 * the instalments a purchase stands for and note the missed ones.
 * Instalments the owner kept are never missed: they count as pending.
 */
export function sipReconciliationOf(
  rows: readonly SipLedgerRow[],
  instrumentId: number,
  memberId: number,
  period: { from: string; to: string },
  name: string,
): { reconciliation: SipReconciliation; statements: Stmt[] } {
  const expected = rows.filter((row) => row.source === "sip");
  const kept = new Set(expected.filter((row) => (row.note ?? "").includes("kept by you")).map((row) => row.id));
  const match = matchSipInstalments(
    expected.map(sipPurchaseOf),
    rows.filter((row) => row.source === "cas").map(sipPurchaseOf),
    period,
  );
  const missed = match.missed.filter((instalment) => !kept.has(instalment.id));
  const pending = [...match.pending, ...match.missed.filter((instalment) => kept.has(instalment.id))];

  const statements: Stmt[] = [
    ...[...match.matched, ...match.changed].map((pair) => ({ sql: "DELETE FROM transactions WHERE id=?", params: [pair.auto.id] })),
    ...missed.map((instalment) => ({
      sql: "UPDATE transactions SET note=? WHERE id=?",
      params: [`Not found in CAS (statement to ${period.to})`, instalment.id],
    })),
  ];
  return { reconciliation: { ...match, missed, pending, instrumentId, memberId, name }, statements };
}

/** `sipReconciliationOf` the holding as stored, its statements written in one batch. */
export async function reconcileSipsWithCas(
  instrumentId: number,
  memberId: number,
  period: { from: string; to: string },
  name: string,
): Promise<SipReconciliation> {
  const rows = await dbQuery<Transaction>("SELECT * FROM transactions WHERE instrument_id=? AND member_id=?", [instrumentId, memberId]);
  const { reconciliation, statements } = sipReconciliationOf(rows, instrumentId, memberId, period, name);
  if (statements.length > 0) await dbBatch(statements);
  return reconciliation;
}
