import type { ReactNode } from "react";

export type PageHeaderProps = { eyebrow?: ReactNode; title: ReactNode; actions?: ReactNode; children?: ReactNode };

export function PageHeader({ eyebrow, title, actions, children }: PageHeaderProps) {
  return (
    <header className="mb-5 flex flex-wrap items-start justify-between gap-x-6 gap-y-3">
      <div className="min-w-0">
        {eyebrow != null && <div className="mb-0.5 text-[12px] text-muted">{eyebrow}</div>}
        <h1 className="text-[24px] leading-tight font-semibold tracking-tight text-ink">{title}</h1>
        {children != null && <div className="mt-1.5 max-w-[720px] text-[13.5px] text-ink-2">{children}</div>}
      </div>
      {actions != null && <div className="no-print flex shrink-0 flex-wrap items-center gap-2">{actions}</div>}
    </header>
  );
}
