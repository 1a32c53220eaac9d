import { joinClasses } from "../ui";
import { type AllocationPart, allocationSegments } from "./allocationBar";
import { type Kpi, KpiTile } from "./KpiTile";
import { Swatch } from "./Swatch";

export type SummaryCardProps = {
  kpis: readonly Kpi[];
  alloc?: readonly AllocationPart[];
  onJump?: (key: string) => void;
};

/** A page's headline figures, and how its money splits when it splits at all. */
export function SummaryCard({ kpis, alloc = [], onJump }: SummaryCardProps) {
  const segments = allocationSegments(alloc);
  return (
    <section className="rounded-xl border border-border bg-surface p-4">
      <div className={joinClasses("grid grid-cols-2 gap-x-6 gap-y-4", kpis.length === 3 ? "md:grid-cols-3" : "md:grid-cols-4")}>
        {kpis.map((kpi, i) => (
          <KpiTile key={i} {...kpi} />
        ))}
      </div>
      {segments.length > 1 && (
        <div className="mt-4 border-t border-line pt-4">
          <div className="flex h-2 gap-[2px] overflow-hidden rounded-full">
            {segments.map((segment) => (
              // The faint edge keeps a colour close to the card's own (a member's darkest) in sight.
              <span
                key={segment.key}
                title={segment.label}
                className="h-full ring-1 ring-ink/25 ring-inset first:rounded-l-full last:rounded-r-full"
                style={{ flexGrow: segment.share, flexBasis: 0, background: segment.color }}
              />
            ))}
          </div>
          <div className="mt-2.5 flex flex-wrap gap-x-4 gap-y-1">
            {segments.map((segment) => {
              const content = (
                <>
                  <Swatch color={segment.color} />
                  <span className="text-ink-2">{segment.label}</span>
                  <span className="num text-muted">{Math.round(segment.share * 100)}%</span>
                </>
              );
              return onJump ? (
                <button
                  key={segment.key}
                  type="button"
                  onClick={() => onJump(segment.key)}
                  className="inline-flex cursor-pointer items-center gap-1.5 rounded px-1 text-[12px] hover:bg-soft"
                >
                  {content}
                </button>
              ) : (
                <span key={segment.key} className="inline-flex items-center gap-1.5 px-1 text-[12px]">
                  {content}
                </span>
              );
            })}
          </div>
        </div>
      )}
    </section>
  );
}
