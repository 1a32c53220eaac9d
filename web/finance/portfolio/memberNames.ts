// How the dashboard names the owner of a holding or document.
import type { Member } from "../../data";

/** Member id → name; an item without a member, or with one no longer listed, is the family's. */
export function memberNamer(members: readonly Member[]): (memberId: number | null | undefined) => string {
  const names = new Map(members.map((member) => [member.id, member.name]));
  return (memberId) => (memberId === null || memberId === undefined ? undefined : names.get(memberId)) ?? "Family";
}
