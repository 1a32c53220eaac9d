import type { ReactNode } from "react";

export type EmptyStateProps = { icon?: ReactNode; title: ReactNode; children?: ReactNode; action?: ReactNode };

export function EmptyState({ icon, title, children, action }: EmptyStateProps) {
  return (
    <div className="flex flex-col items-center px-6 py-10 text-center">
      {icon != null && (
        <div className="mb-3 flex size-11 items-center justify-center rounded-xl bg-soft text-primary">{icon}</div>
      )}
      <div className="text-[15px] font-semibold text-ink">{title}</div>
      {children != null && <div className="mt-1 max-w-[420px] text-[13px] text-muted">{children}</div>}
      {action != null && <div className="mt-4">{action}</div>}
    </div>
  );
}
