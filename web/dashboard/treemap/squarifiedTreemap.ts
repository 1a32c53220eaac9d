// The squarified treemap: boxes whose areas match their values, laid out in
// rows chosen to keep each box as close to square as the values allow.

export type TreemapRect = {
  key: string;
  value: number;
  /** Percent of the box's width or height. */
  x: number;
  y: number;
  w: number;
  h: number;
};

type Item = { key: string; value: number };

/** The worst width-to-height ratio of a row of values laid along a side of length `side`. */
function worstAspect(row: readonly Item[], side: number): number {
  const sum = row.reduce((total, item) => total + item.value, 0);
  const largest = row[0].value;
  const smallest = row[row.length - 1].value;
  return Math.max((side * side * largest) / (sum * sum), (sum * sum) / (side * side * smallest));
}

/** Items of value above 0, largest first, in a box of width ÷ height = `aspect`; none for no value. */
export function squarifiedTreemap(items: readonly Item[], aspect = 1.6): TreemapRect[] {
  const sorted = items.filter((item) => item.value > 0).sort((a, b) => b.value - a.value);
  const total = sorted.reduce((sum, item) => sum + item.value, 0);
  if (sorted.length === 0) return [];
  const height = Math.sqrt(total / aspect);
  const width = aspect * height;
  let x = 0;
  let y = 0;
  let w = width;
  let h = height;
  const rects: TreemapRect[] = [];

  const layRow = (row: readonly Item[]) => {
    const sum = row.reduce((total, item) => total + item.value, 0);
    if (w >= h) {
      const columnWidth = sum / h;
      let top = y;
      for (const item of row) {
        const itemHeight = item.value / columnWidth;
        rects.push({ key: item.key, value: item.value, x, y: top, w: columnWidth, h: itemHeight });
        top += itemHeight;
      }
      x += columnWidth;
      w -= columnWidth;
    } else {
      const rowHeight = sum / w;
      let left = x;
      for (const item of row) {
        const itemWidth = item.value / rowHeight;
        rects.push({ key: item.key, value: item.value, x: left, y, w: itemWidth, h: rowHeight });
        left += itemWidth;
      }
      y += rowHeight;
      h -= rowHeight;
    }
  };

  let row: Item[] = [];
  for (const item of sorted) {
    const side = Math.min(w, h);
    if (row.length > 0 && worstAspect([...row, item], side) > worstAspect(row, side)) {
      layRow(row);
      row = [];
    }
    row.push(item);
  }
  layRow(row);

  return rects.map((rect) => ({
    ...rect,
    x: (rect.x / width) * 100,
    y: (rect.y / height) * 100,
    w: (rect.w / width) * 100,
    h: (rect.h / height) * 100,
  }));
}
