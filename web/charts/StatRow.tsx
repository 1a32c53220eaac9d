import type { ReactNode } from "react";

export type Stat = { label: ReactNode; value: ReactNode };

export function StatRow({ items }: { items: readonly Stat[] }) {
  if (items.length === 0) return null;
  return (
    <div className="flex flex-wrap gap-x-6 gap-y-2">
      {items.map((item, i) => (
        <div key={i} className="min-w-0">
          <div className="text-[11.5px] text-muted">{item.label}</div>
          <div className="num text-[14px] font-semibold text-ink">{item.value}</div>
        </div>
      ))}
    </div>
  );
}
