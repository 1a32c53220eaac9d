// A deposit list as the preview shows it under one column mapping.
import type { Asset } from "../data";
import { type FdMatch, isImportable, matchFdRow } from "./fd";
import { type FdMapping, type FdReadResult, readFdRows } from "./reading";

export type FdListView = { read: FdReadResult; matches: FdMatch[]; importable: Set<number> };

export function fdListView(rows: string[][], headerRow: number, mapping: FdMapping, assets: readonly Asset[]): FdListView {
  const read = readFdRows(rows, headerRow, mapping);
  const matches = read.rows.map((row) => matchFdRow(assets, row));
  const importable = new Set(matches.flatMap((match, i) => (isImportable(match.kind) ? [i] : [])));
  return { read, matches, importable };
}
