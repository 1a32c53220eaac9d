import { categoryColor } from "../../charts";
import { formatMoneyShort } from "../../format";
import { type HoldingBox, treemapAspect, type TreemapItem, treemapBoxes } from "./treemapBoxes";

export type HoldingsTreemapProps = { items: readonly TreemapItem[]; otherValue: number; otherCount: number; total: number };

const place = (box: { x: number; y: number; w: number; h: number }) => ({
  left: `${box.x}%`,
  top: `${box.y}%`,
  width: `${box.w}%`,
  height: `${box.h}%`,
});

function Box({ box }: { box: HoldingBox }) {
  const color = categoryColor(box.item.bucket);
  return (
    <button
      type="button"
      onClick={box.item.onClick}
      disabled={!box.item.onClick}
      title={box.tooltip}
      className="absolute cursor-pointer overflow-hidden p-px text-left disabled:cursor-default"
      style={place(box)}
    >
      <span className="relative flex h-full w-full flex-col overflow-hidden rounded-[5px] py-1.5 pr-1.5 pl-2.5 transition-[filter] hover:brightness-95">
        <span aria-hidden="true" className="absolute inset-0" style={{ background: color, opacity: 0.16 }} />
        <span aria-hidden="true" className="absolute inset-y-0 left-0 w-[3px]" style={{ background: color }} />
        {/* A box too small for its name or figures still says them: its name is what it shows and this. */}
        <span className={box.showName ? "relative line-clamp-2 text-[12px] leading-tight font-medium text-ink" : "sr-only"}>
          {box.item.name}
          {box.item.acct && <span className="ml-1 font-mono text-[11px] text-ink-2">{box.item.acct}</span>}
        </span>
        <span className={box.showFigures ? "num relative mt-0.5 text-[12px] text-ink-2" : "sr-only"}>
          {formatMoneyShort(box.item.value)} · {box.percent}
        </span>
        {box.showDetail && <span className="relative mt-auto truncate text-[11px] text-muted">{box.detail}</span>}
      </span>
    </button>
  );
}

/** Each holding a box sized by its share of assets; the smaller ones in one strip at the right. */
export function HoldingsTreemap({ items, otherValue, otherCount, total }: HoldingsTreemapProps) {
  const { boxes, other } = treemapBoxes(items, otherValue, otherCount, total);
  return (
    <div>
      <div className="relative w-full" style={{ aspectRatio: String(treemapAspect) }}>
        {boxes.map((box) => (
          <Box key={box.item.key} box={box} />
        ))}
        {other && (
          <div className="absolute top-0 h-full p-px" style={{ left: `${other.x}%`, width: `${other.w}%` }} title={other.tooltip}>
            {/* Bordered: its sunken fill alone hardly shows on the dark card. Its texts stay inside however narrow it is. */}
            <div className="flex h-full flex-col items-center justify-center overflow-hidden rounded-[5px] border border-border bg-sunken text-center text-[11px] leading-tight text-muted">
              <span className="max-w-full font-medium [overflow-wrap:anywhere] text-ink-2">{other.label}</span>
              <span className="num max-w-full [overflow-wrap:anywhere]">{other.percent}</span>
            </div>
          </div>
        )}
      </div>
      <div className="mt-2 text-[11.5px] text-muted">Box size = share of assets</div>
    </div>
  );
}
