import { useRef } from "react";
import type { ToastTone } from "./feedbackContext";
import { joinClasses } from "./joinClasses";
import { useHeightVariable } from "./useHeightVariable";

export type ShownToast = { id: number; text: string; tone: ToastTone };

/**
 * The stack at the foot of the sidebar, above everything; the newest is
 * lowest. It stands just above the sidebar's footer (`--sidebar-footer-height`,
 * kept by the footer), whose status lines and Lock now button it would
 * otherwise hide, and the sidebar keeps room of the stack's height
 * (`--toast-stack-height`) there, so that it covers no link either: the
 * page's column is where dialogs, previews and tables keep their actions,
 * and a toast there hid a Save button or a row's last column for seconds.
 * Each toast is a light card on the dark sidebar (framed in the theme's own
 * colour in the dark theme), never dark on dark. Clicks pass through it. It
 * stands in `ToastRegion`, the live region screen readers hear it through.
 */
export function ToastList({ toasts }: { toasts: readonly ShownToast[] }) {
  if (toasts.length === 0) return null;
  return <ToastStack toasts={toasts} />;
}

function ToastStack({ toasts }: { toasts: readonly ShownToast[] }) {
  const stack = useRef<HTMLDivElement>(null);
  useHeightVariable(stack, "--toast-stack-height");
  return (
    <div
      ref={stack}
      className="no-print pointer-events-none fixed bottom-[var(--sidebar-footer-height,3.5rem)] left-3 z-[100] flex w-[calc(var(--sidebar-width)-1.5rem)] flex-col items-start gap-2 pb-2"
    >
      {toasts.map((toast) => (
        <div
          key={toast.id}
          role={toast.tone === "err" ? "alert" : undefined}
          className={joinClasses(
            "enter rounded-lg px-3.5 py-2.5 text-[13px] leading-snug shadow-lg ring-1",
            toast.tone === "err" ? "bg-loss-soft text-loss ring-loss/60" : "bg-surface text-ink ring-primary/60",
          )}
        >
          {toast.text}
        </div>
      ))}
    </div>
  );
}
