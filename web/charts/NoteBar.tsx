import type { ReactNode } from "react";

export function NoteBar({ children, action }: { children?: ReactNode; action?: ReactNode }) {
  return (
    <div className="flex items-center justify-between gap-3 rounded-lg bg-soft px-3 py-1.5 text-[12px] text-ink-2">
      {/* A note wraps: cut short, it loses the very words that say what to do. */}
      <div className="min-w-0 break-words">{children}</div>
      {action != null && <div className="shrink-0">{action}</div>}
    </div>
  );
}
