import type { ReactNode } from "react";

export type Kpi = { label: ReactNode; value: ReactNode; sub?: ReactNode };

export function KpiTile({ label, value, sub }: Kpi) {
  return (
    <div className="min-w-0">
      <div className="label-caps truncate">{label}</div>
      <div className="num mt-1 truncate text-[20px] leading-tight font-semibold text-ink">{value}</div>
      {/* The sub line wraps: cut short it lost the very words it is there for ("₹5,00,000 pre…"). */}
      {sub != null && <div className="mt-0.5 text-[12px] leading-snug break-words text-muted">{sub}</div>}
    </div>
  );
}
