// The dashboard's eyebrow and title: whose ledger this is.
import type { Member } from "../data";
import { todayLong } from "../format";

export function dashboardHeader(
  memberId: number | null,
  members: readonly Member[] | undefined,
  familyName: string | undefined,
  now: Date = new Date(),
): { eyebrow: string; title: string } {
  const member = memberId === null ? undefined : members?.find((candidate) => candidate.id === memberId);
  return {
    eyebrow: `${todayLong(now)} · ${memberId === null ? "whole family" : "one member's view"}`,
    title: member?.name ?? (familyName?.trim() || "Our family"),
  };
}
