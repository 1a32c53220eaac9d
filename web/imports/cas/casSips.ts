// Comparing a holding's SIP plans with the purchases a statement shows, and
// spotting SIPs the owner has not set up.
import { detectSipPattern, type SipLedgerRow, type SipReconciliation, sipReconciliationOf } from "../../finance";
import type { Stmt } from "../../data";
import { addMonths, today } from "../../format";
import type { CasPeriod, CasScheme } from "../reading";
import type { SipSuggestion } from "./casSummary";

// Bounds that no date lies between: a statement without a readable period
// shows the matching no statement rows.
const NO_PERIOD = { from: "9999-12-31", to: "0000-01-01" };

export type CasSipFindings = {
  /** The writes of the reconciliation: instalments a purchase stands for deleted, missed ones noted. */
  statements: Stmt[];
  /** The instalments those writes delete. */
  deleted: Set<number>;
  /** Present when the holding has anything to reconcile. */
  reconciliation: SipReconciliation | null;
  /** Present when the holding has no plan and its purchases look like one. */
  suggestion: SipSuggestion | null;
};

/**
 * The holding's rows as they stand once the statement's rows are written
 * (`rows`), matched against its plans; `hasPlan` when the member has a SIP
 * plan for it.
 */
export function casSipFindings(
  rows: readonly SipLedgerRow[],
  hasPlan: boolean,
  instrumentId: number,
  memberId: number,
  scheme: CasScheme,
  period: CasPeriod,
): CasSipFindings {
  const known = period.from && period.to ? { from: period.from, to: period.to } : NO_PERIOD;
  const { reconciliation, statements } = sipReconciliationOf(rows, instrumentId, memberId, known, scheme.name);
  const deleted = new Set([...reconciliation.matched, ...reconciliation.changed].map((pair) => pair.auto.id));
  const { matched, changed, missed, pending } = reconciliation;
  const findings: CasSipFindings = {
    statements,
    deleted,
    reconciliation: matched.length || changed.length || missed.length || pending.length ? reconciliation : null,
    suggestion: null,
  };
  if (hasPlan) return findings;
  const bought = rows.filter((row) => row.source === "cas" && !deleted.has(row.id)).map((row) => ({ ...row, amount: row.amount_minor / 100 }));
  const pattern = detectSipPattern(bought);
  if (!pattern) return findings;
  const lastBuy = bought
    .filter((row) => row.units > 0)
    .map((row) => row.date)
    .sort()
    .at(-1);
  if (!lastBuy || lastBuy < addMonths(period.to ?? today(), -2)) return findings;
  return { ...findings, suggestion: { ...pattern, instrumentId, memberId, name: scheme.name, folio: scheme.folio, lastBuy } };
}
