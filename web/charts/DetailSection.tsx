import type { ReactNode } from "react";
import { joinClasses } from "../ui";

export type DetailStat = { label: ReactNode; value: ReactNode };

export type DetailSectionProps = {
  id?: string;
  title: ReactNode;
  sub?: ReactNode;
  stats?: readonly DetailStat[];
  action?: ReactNode;
  wide?: boolean;
  children?: ReactNode;
  className?: string;
};

/** A titled section of a detail page, with its figures and action at the right; its id is a scroll target. */
export function DetailSection({ id, title, sub, stats = [], action, wide = false, children, className }: DetailSectionProps) {
  return (
    <section id={id} className={joinClasses("scroll-mt-4 rounded-xl border border-border bg-surface", wide && "lg:col-span-2", className)}>
      <div className="flex flex-wrap items-start justify-between gap-x-6 gap-y-2 border-b border-line px-4 py-3">
        <div className="min-w-0">
          <h2 className="text-[16px] leading-snug font-semibold text-ink">{title}</h2>
          {sub != null && <div className="mt-0.5 text-[12px] text-muted">{sub}</div>}
        </div>
        {(stats.length > 0 || action != null) && (
          <div className="flex flex-wrap items-center gap-x-5 gap-y-2">
            {stats.map((stat, i) => (
              <div key={i} className="text-right">
                <div className="num text-[14px] font-semibold text-ink">{stat.value}</div>
                <div className="text-[11.5px] text-muted">{stat.label}</div>
              </div>
            ))}
            {action}
          </div>
        )}
      </div>
      <div className="p-4">{children}</div>
    </section>
  );
}
