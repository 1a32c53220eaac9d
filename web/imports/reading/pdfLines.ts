// Turning a page's positioned text items into visual lines. Statements set
// figures of one row in separate items whose baselines differ by a point or
// two, so items are grouped by a coarse key of their baseline.

export type PositionedText = { str: string; transform: number[] };

// Baseline units per row key: items under 2.5 units apart share a key.
const ROW_KEY_UNITS = 2.5;

/**
 * One text per visual line, top of the page first, items left to right.
 * An item joins the row of its own key, else of the key above, else below,
 * so a row gathers items up to one key either side of its first item.
 * Items that are only white space are dropped.
 */
export function linesFromTextItems(items: Iterable<PositionedText>): string[] {
  const rows = new Map<number, { x: number; text: string }[]>();
  for (const item of items) {
    if (!item.str || !item.str.trim()) continue;
    const key = Math.round(item.transform[5] / ROW_KEY_UNITS);
    const entry = { x: item.transform[4], text: item.str };
    const row = rows.get(key) ?? rows.get(key + 1) ?? rows.get(key - 1);
    if (row) row.push(entry);
    else rows.set(key, [entry]);
  }
  return [...rows.keys()]
    .sort((a, b) => b - a)
    .map((key) =>
      rows
        .get(key)!
        .sort((a, b) => a.x - b.x)
        .map((entry) => entry.text.trim())
        .join(" ")
        .replace(/\s+/g, " ")
        .trim(),
    );
}
