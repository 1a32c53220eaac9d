/**
 * The rows of a printed table in parts of at most `size` rows, each part
 * short enough to stay whole on one sheet, so that each can carry the
 * table's heading (WebKit does not repeat a table's head on a new page).
 * A table of no rows is one empty part: its heading still prints.
 */
export function tableParts<T>(rows: readonly T[], size: number): T[][] {
  if (rows.length === 0) return [[]];
  const parts: T[][] = [];
  for (let start = 0; start < rows.length; start += size) parts.push(rows.slice(start, start + size));
  return parts;
}
