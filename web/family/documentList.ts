// The documents tab's figures: tiles, category counts, the filter and each row's texts.
import type { DocumentRow, Member } from "../data";
import { addDays, formatDate, formatMegabytes } from "../format";
import { DOCUMENT_CATEGORIES, ESSENTIAL_CATEGORIES } from "./documentCategories";

export const ALL_CATEGORIES = "All";

export type DocumentTiles = {
  count: number;
  sizeText: string;
  expiring: number;
  expiringText: string;
  membersCovered: string;
  essentialsMissing: number;
  essentialsText: string;
};

/** Rows with an expiry on or before 90 days from today, expired ones included, earliest first. */
export function expiringDocuments(rows: DocumentRow[], today: string): DocumentRow[] {
  const horizon = addDays(today, 90);
  return rows
    .filter((row) => row.expiry_date && row.expiry_date <= horizon)
    .sort((a, b) => (a.expiry_date ?? "").localeCompare(b.expiry_date ?? ""));
}

export function documentTiles(rows: DocumentRow[], members: Member[], today: string): DocumentTiles {
  const bytes = rows.reduce((sum, row) => sum + (row.size ?? 0), 0);
  const expiring = expiringDocuments(rows, today);
  const covered = new Set(rows.filter((row) => row.member_id !== null).map((row) => row.member_id));
  const present = new Set(rows.map((row) => row.category));
  const missing = ESSENTIAL_CATEGORIES.filter((category) => !present.has(category));
  return {
    count: rows.length,
    sizeText: `${formatMegabytes(bytes)}, encrypted on this device`,
    expiring: expiring.length,
    expiringText: expiring.length ? `${expiring[0].title} · ${formatDate(expiring[0].expiry_date)}` : "nothing expiring",
    membersCovered: `${members.filter((member) => covered.has(member.id)).length} of ${members.length}`,
    essentialsMissing: missing.length,
    essentialsText: missing.length ? missing.join(", ") : "ID, insurance, property, will",
  };
}

export type CategoryCount = { category: string; count: number };

/** "All" first, then every category in order with its count. */
export function categoryCounts(rows: DocumentRow[]): CategoryCount[] {
  const counts = new Map<string, number>();
  for (const row of rows) counts.set(row.category, (counts.get(row.category) ?? 0) + 1);
  return [{ category: ALL_CATEGORIES, count: rows.length }, ...DOCUMENT_CATEGORIES.map((category) => ({ category, count: counts.get(category) ?? 0 }))];
}

export function documentsIn(rows: DocumentRow[], category: string): DocumentRow[] {
  return category === ALL_CATEGORIES ? rows : rows.filter((row) => row.category === category);
}

export type ExpiryLabel = { text: string; expired: boolean } | null;

export function expiryLabel(expiry: string | null, today: string): ExpiryLabel {
  if (!expiry) return null;
  const expired = expiry < today;
  return { text: `${expired ? "expired " : ""}${formatDate(expiry)}`, expired };
}

/** One decimal above a million bytes, two below. */
export function documentSizeText(size: number | null): string | null {
  if (size === null) return null;
  return formatMegabytes(size, size > 1_000_000 ? 1 : 2);
}

/** The file name without its last extension: Deed.final.pdf → Deed.final. */
export function titleFromFileName(fileName: string): string {
  const dot = fileName.lastIndexOf(".");
  return dot > 0 ? fileName.slice(0, dot) : fileName;
}

/** A member's display name; the whole family's rows read "Family". */
export function memberName(members: Member[], memberId: number | null): string {
  return members.find((member) => member.id === memberId)?.name ?? "Family";
}
