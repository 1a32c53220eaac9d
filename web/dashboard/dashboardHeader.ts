// The dashboard's eyebrow and title: whose ledger this is.
import type { Member } from "../data";
import { todayLong } from "../format";

/**
 * The title is empty until it is known (the members, or the ledger's
 * `settings`, not read yet): a stand-in name flashing before the family's
 * own reads as the wrong ledger.
 */
export function dashboardHeader(
  memberId: number | null,
  members: readonly Member[] | undefined,
  settings: Readonly<Record<string, string>> | undefined,
  now: Date = new Date(),
): { eyebrow: string; title: string } {
  const eyebrow = `${todayLong(now)} · ${memberId === null ? "whole family" : "one member's view"}`;
  if (memberId !== null) {
    const member = members?.find((candidate) => candidate.id === memberId);
    if (member) return { eyebrow, title: member.name };
    if (!members) return { eyebrow, title: "" };
  }
  if (!settings) return { eyebrow, title: "" };
  return { eyebrow, title: settings.family_name?.trim() || "Our family" };
}
