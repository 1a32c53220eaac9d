// The ledger's transactions split into market holdings: one group per
// instrument and member, each in date order. Every computation needs them,
// and a family load computes the portfolio once for the family and again
// for each member from the same transactions, so the split is kept per
// transactions list (never change a list once split).
import type { Transaction } from "../../data";
import { byDateThenId, inTransactionOrder } from "../maths";

export type TransactionGroup = { instrumentId: number; memberId: number; txns: Transaction[] };

const remembered = new WeakMap<readonly Transaction[], TransactionGroup[]>();

/** Every member's groups in the order their first transactions come; keyed by number, as this runs over every transaction. */
function allGroups(txns: readonly Transaction[]): TransactionGroup[] {
  const known = remembered.get(txns);
  if (known) return known;
  const byInstrument = new Map<number, Map<number, TransactionGroup>>();
  const groups: TransactionGroup[] = [];
  for (const txn of txns) {
    let byMember = byInstrument.get(txn.instrument_id);
    if (!byMember) byInstrument.set(txn.instrument_id, (byMember = new Map()));
    let group = byMember.get(txn.member_id);
    if (!group) {
      group = { instrumentId: txn.instrument_id, memberId: txn.member_id, txns: [] };
      byMember.set(txn.member_id, group);
      groups.push(group);
    }
    group.txns.push(txn);
  }
  // The ledger answers in this order already; only a list from elsewhere needs sorting.
  if (!inTransactionOrder(txns)) for (const group of groups) group.txns.sort(byDateThenId);
  remembered.set(txns, groups);
  return groups;
}

/** The member's groups (every member's for null), by date then id within each group. Never change them. */
export function transactionGroups(txns: readonly Transaction[], memberId: number | null): readonly TransactionGroup[] {
  const groups = allGroups(txns);
  return memberId === null ? groups : groups.filter((group) => group.memberId === memberId);
}
