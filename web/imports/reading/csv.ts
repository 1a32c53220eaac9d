// Splitting CSV text into rows of cells, as banks and the pension
// record-keeper write it: quoted cells may hold commas, quotes and breaks.

/** Rows of trimmed cell texts. A blank line gives a row with one empty cell. */
export function parseCsv(text: string): string[][] {
  const rows: string[][] = [];
  let row: string[] = [];
  let cell = "";
  let quoted = false;
  let hasText = false;
  const endCell = () => {
    row.push(cell);
    cell = "";
    hasText = false;
  };
  const endRow = () => {
    endCell();
    rows.push(row);
    row = [];
  };

  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') {
        cell += '"';
        i++;
      } else if (c === '"') {
        quoted = false;
      } else {
        cell += c;
      }
      continue;
    }
    if (c === '"') {
      quoted = true;
      hasText = true;
    } else if (c === ",") {
      endCell();
    } else if (c === "\n" || c === "\r") {
      if (c === "\r" && text[i + 1] === "\n") i++;
      endRow();
    } else {
      cell += c;
      hasText = true;
    }
  }
  if (hasText || row.length) endRow();
  return rows.map((cells) => cells.map((value) => value.trim()));
}
