// The words of the import page that depend on what was read or done.
import { DASH, formatDate, parseTimeText, toIsoDate } from "../format";
import type { CasImportSummary } from "./cas";
import type { FdImportCounts } from "./fd";

export type ImportFor = "nps" | "fd" | null;

export const importForOf = (param: string | null): ImportFor => (param === "nps" || param === "fd" ? param : null);

export function pickerTitle(fileName: string | null, importFor: ImportFor): string {
  if (fileName) return fileName;
  if (importFor === "nps") return "Choose or drop your NPS statement";
  if (importFor === "fd") return "Choose or drop your bank's FD list";
  return "Choose or drop a statement";
}

export type HintKey = "fd" | "nps" | "cas" | "depository";

/** The deposit hint leads for deposits and closes otherwise; pension leads for pensions. */
export function hintOrder(importFor: ImportFor): HintKey[] {
  if (importFor === "fd") return ["fd", "cas", "depository", "nps"];
  if (importFor === "nps") return ["nps", "cas", "depository", "fd"];
  return ["cas", "depository", "nps", "fd"];
}

const plural = (count: number, word: string) => `${count} ${word}${count === 1 ? "" : "s"}`;

/** "12 new transactions, 3 already in your ledger." */
export function casResultLine(summary: Pick<CasImportSummary, "inserted" | "skipped">): string {
  return `${summary.inserted} new transactions${summary.skipped ? `, ${summary.skipped} already in your ledger` : ""}.`;
}

/** "Axis Bluechip Fund - Direct Plan - Growth" → "Axis Bluechip Fund". */
export function shortFundName(name: string): string {
  return name.replace(/ - (Direct|Regular) Plan.*$/i, "").replace(/ - Growth.*$/i, "");
}

export const instalmentsConfirmedLine = (count: number) =>
  `${plural(count, "expected instalment")} confirmed and replaced by the statement's entries.`;

/** "All new.", "2 new, the rest already imported." or "All already imported." */
export function npsNewnessText(total: number, added: number): string {
  if (added >= total) return "All new.";
  if (added > 0) return `${added} new, the rest already imported.`;
  return "All already imported.";
}

export const contributionsCountText = (count: number) => `${plural(count, "contribution")} in this period`;

/** "1 withdrawal of ₹1,00,000 in this period, kept with the account: not a contribution." */
export const withdrawalsText = (count: number, total: string) =>
  `${plural(count, "withdrawal")} of ${total} in this period, kept with the account: not a contribution.`;

/** "2 added · 1 renewed." or "Nothing changed." */
export function fdResultLine(counts: FdImportCounts): string {
  const parts = [
    counts.created ? `${counts.created} added` : "",
    counts.renewed ? `${counts.renewed} renewed` : "",
    counts.updated ? `${counts.updated} updated` : "",
  ].filter(Boolean);
  return `${parts.length ? parts.join(" · ") : "Nothing changed"}.`;
}

export const fdImportButton = (selected: number) => `Import ${selected} ${selected === 1 ? "deposit" : "deposits"}`;

export const leftOutHeading = (count: number) => `${plural(count, "row")} left out`;

/** "Row 5, no amount:5 · 4013…"; the row counts from 1 and its text stops at 120 characters. */
export const leftOutLine = (row: { line: number; text: string; why: string }) => `Row ${row.line + 1}, ${row.why}:${row.text.slice(0, 120)}`;

/** "Pick the column for opened on, matures on to read the deposits." */
export const missingColumnsLine = (labels: string[]) => `Pick the column for ${labels.map((label) => label.toLowerCase()).join(", ")} to read the deposits.`;

/** The day an import was made, on this computer's calendar: `imported_at` is the database's UTC time. */
export function importedOn(importedAt: string): string {
  const millis = parseTimeText(importedAt);
  return millis === null ? DASH : formatDate(toIsoDate(new Date(millis)));
}
