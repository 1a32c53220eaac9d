import type { Member } from "../data";
import { useAppContext } from "./AppContext";
import { useMembers } from "./portfolioQueries";

/** What the selection covers: "Whole family", the member's name, or "One member" before it is known. */
export function scopeLabel(memberId: number | null, members: Member[] | undefined): string {
  if (memberId === null) return "Whole family";
  return members?.find((member) => member.id === memberId)?.name ?? "One member";
}

export function useScopeLabel(): string {
  const { memberId } = useAppContext();
  const { data } = useMembers();
  return scopeLabel(memberId, data);
}
