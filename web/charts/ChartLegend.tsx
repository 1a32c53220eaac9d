import type { LegendItem } from "./legends";

/** A wrapping row of series keys. */
export function ChartLegend({ items }: { items: readonly LegendItem[] }) {
  return (
    <div className="flex flex-wrap items-center gap-x-4 gap-y-1 text-[12px] text-ink-2">
      {items.map((item) => (
        <span key={item.label} className="inline-flex items-center gap-1.5">
          <LegendKey item={item} />
          {item.label}
        </span>
      ))}
    </div>
  );
}

function LegendKey({ item }: { item: LegendItem }) {
  if (item.line) {
    return (
      <span
        aria-hidden="true"
        className="inline-block w-4"
        style={{ borderTop: `2px ${item.dashed ? "dashed" : "solid"} ${item.color}` }}
      />
    );
  }
  if (item.dashed) {
    return <span aria-hidden="true" className="inline-block size-2.5 rounded-[2px] border border-dashed border-contrib" />;
  }
  return <span aria-hidden="true" className="inline-block size-2.5 rounded-[2px]" style={{ background: item.color }} />;
}
