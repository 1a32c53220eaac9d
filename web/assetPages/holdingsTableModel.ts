// What a holdings table shows around its rows: the toolbar's choices, the
// holder names and the totals line.
import type { Member } from "../data";
import { addDays } from "../format";
import { type AssetStatus, type FilterableRow, isDueSoon } from "./filterAssetRows";

export type Noun = { one: string; many: string };

/** Bars mark an open row due within this many days. */
const markDays = 30;

export function isDueWithinMonth(row: FilterableRow, asOf: string): boolean {
  return !row.closed && row.due !== null && row.due >= asOf && row.due <= addDays(asOf, markDays);
}

export function statusOptions(rows: readonly FilterableRow[], hasDue: boolean, closedLabel: string, asOf: string) {
  const open = rows.filter((row) => !row.closed);
  const closed = rows.length - open.length;
  const options: { value: AssetStatus; label: string; count: number }[] = [{ value: "active", label: "Active", count: open.length }];
  if (hasDue) options.push({ value: "soon", label: "Due in 90 days", count: open.filter((row) => isDueSoon(row, asOf)).length });
  if (closed > 0) options.push({ value: "closed", label: closedLabel, count: closed });
  return options;
}

export function showsToolbar(rows: readonly FilterableRow[], hasDue: boolean, asOf: string): boolean {
  return rows.length > 3 || rows.some((row) => row.closed) || (hasDue && rows.some((row) => !row.closed && isDueSoon(row, asOf)));
}

/** "All", each member holding a row, and "Joint" when a row has no member. */
export function holderChoices(rows: readonly FilterableRow[], members: readonly Member[]): { value: string; label: string }[] {
  const held = new Set(rows.map((row) => row.memberId));
  const choices = members.filter((member) => held.has(member.id)).map((member) => ({ value: String(member.id), label: member.name }));
  if (held.has(null)) choices.push({ value: "joint", label: "Joint" });
  return choices;
}

export function holderName(memberId: number | null, members: readonly Member[]): string {
  if (memberId === null) return "Joint";
  return members.find((member) => member.id === memberId)?.name ?? "Joint";
}

export function countText(n: number, noun: Noun): string {
  return `${n} ${n === 1 ? noun.one : noun.many}`;
}
