import type { ReactNode } from "react";
import { joinClasses } from "./joinClasses";

export type CardProps = {
  title?: ReactNode;
  sub?: ReactNode;
  right?: ReactNode;
  children?: ReactNode;
  className?: string;
  pad?: boolean;
};

/** A bordered section; its header shows when there is a title or a right slot. */
export function Card({ title, sub, right, children, className, pad = false }: CardProps) {
  const hasHeader = title != null || right != null;
  return (
    <section className={joinClasses("rounded-xl border border-border bg-surface", className)}>
      {hasHeader && (
        <div className="flex items-start justify-between gap-3 border-b border-line px-4 py-3">
          <div className="min-w-0">
            {title != null && <h2 className="text-[16px] leading-snug font-semibold text-ink">{title}</h2>}
            {sub != null && <div className="mt-0.5 text-[12px] text-muted">{sub}</div>}
          </div>
          {right != null && <div className="flex shrink-0 items-center gap-2">{right}</div>}
        </div>
      )}
      <div className={pad ? "p-4" : undefined}>{children}</div>
    </section>
  );
}
