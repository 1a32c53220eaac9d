import type { Member } from "../data";

/**
 * The selected member while they are in the ledger, else the whole family
 * (null): a member deleted, or an id left in local storage by another ledger,
 * must not filter every page to nobody. Until the members are known the
 * choice stands, so a reload does not flash the whole family first.
 */
export function existingMemberId(memberId: number | null, members: readonly Pick<Member, "id">[] | undefined): number | null {
  if (memberId === null || members === undefined) return memberId;
  return members.some((member) => member.id === memberId) ? memberId : null;
}
