// The holdings box: the largest holdings laid out on the left, everything
// smaller folded into one strip on the right, each box told how much label
// it has room for.
import { formatMoney, formatPct } from "../../format";
import { squarifiedTreemap } from "./squarifiedTreemap";

export type TreemapItem = {
  key: string;
  name: string;
  /** Masked account number, or null. */
  acct: string | null;
  /** The holder's first name, or "Joint". */
  who: string;
  /** The asset class's label. */
  kind: string;
  bucket: string;
  value: number;
  xirr: number | null;
  onClick?: () => void;
};

export type HoldingBox = {
  item: TreemapItem;
  /** Percent of the whole box. */
  x: number;
  y: number;
  w: number;
  h: number;
  showName: boolean;
  /** Value and percent. */
  showFigures: boolean;
  /** Who holds it, its class and its return. */
  showDetail: boolean;
  percent: string;
  detail: string;
  tooltip: string;
};

export type OtherStrip = { x: number; w: number; wide: boolean; label: string; percent: string; tooltip: string };

// The box is twice as wide as it is high.
export const treemapAspect = 2;
const wideAbove = 16;
const tallAbove = 26;
const nameWidthAbove = 9;
const nameHeightAbove = 12;

const shareText = (value: number, total: number) => formatPct(total > 0 ? value / total : 0, 0);

function holdingBox(item: TreemapItem, rect: { x: number; y: number; w: number; h: number }, total: number): HoldingBox {
  const wide = rect.w > wideAbove;
  const tall = rect.h > tallAbove;
  const percent = shareText(item.value, total);
  const name = item.acct ? `${item.name} ${item.acct}` : item.name;
  // Signed here: the box text carries no colour to tell a loss.
  const xirrTail = item.xirr !== null ? ` · ${formatPct(item.xirr)} a year` : "";
  const tooltipXirr = item.xirr !== null ? ` · XIRR ${formatPct(item.xirr)}` : "";
  return {
    item,
    ...rect,
    showName: rect.w > nameWidthAbove && rect.h > nameHeightAbove,
    showFigures: wide || tall,
    showDetail: wide && tall,
    percent,
    detail: `${item.who} · ${item.kind}${xirrTail}`,
    tooltip: `${name} · ${item.who} · ${item.kind} · ${formatMoney(item.value)} (${percent})${tooltipXirr}`,
  };
}

/** The boxes of the items and, when `otherValue` is above 0, the other strip; percents of assets against `total`. */
export function treemapBoxes(
  items: readonly TreemapItem[],
  otherValue: number,
  otherCount: number,
  total: number,
): { boxes: HoldingBox[]; other: OtherStrip | null } {
  const itemsValue = items.reduce((sum, item) => sum + item.value, 0);
  const otherShare = otherValue > 0 ? otherValue / (itemsValue + otherValue) : 0;
  const byKey = new Map(items.map((item) => [item.key, item]));
  const rects = squarifiedTreemap(items, treemapAspect * (1 - otherShare));
  const boxes = rects.map((rect) => {
    const item = byKey.get(rect.key)!;
    return holdingBox(item, { x: rect.x * (1 - otherShare), y: rect.y, w: rect.w * (1 - otherShare), h: rect.h }, total);
  });
  if (otherShare === 0) return { boxes, other: null };
  const w = otherShare * 100;
  const wide = w > wideAbove;
  const percent = shareText(otherValue, total);
  return {
    boxes,
    other: {
      x: 100 - w,
      w,
      wide,
      label: wide ? `Other ${otherCount} holdings` : `+${otherCount}`,
      percent: wide ? `${percent} of assets` : percent,
      tooltip: `${otherCount} more holdings, ${formatMoney(otherValue)}`,
    },
  };
}
