import type { ToastTone } from "./feedbackContext";
import { joinClasses } from "./joinClasses";

export type ShownToast = { id: number; text: string; tone: ToastTone };

/**
 * The stack in the bottom-left corner, above everything; the newest is lowest.
 * It sits over the sidebar, as wide as the sidebar, because the page's column
 * is where dialogs, previews and tables keep their actions: a toast there hid
 * a Save button or a row's last column for seconds. It starts above the
 * sidebar's Lock now button, which it would otherwise hide. Clicks pass
 * through it. It stands in `ToastRegion`, the live region screen readers
 * hear it through.
 */
export function ToastList({ toasts }: { toasts: readonly ShownToast[] }) {
  if (toasts.length === 0) return null;
  return (
    <div className="no-print pointer-events-none fixed bottom-14 left-3 z-[100] flex w-[calc(var(--sidebar-width)-1.5rem)] flex-col items-start gap-2">
      {toasts.map((toast) => (
        <div
          key={toast.id}
          role={toast.tone === "err" ? "alert" : undefined}
          className={joinClasses(
            "enter rounded-lg px-3.5 py-2.5 text-[13px] leading-snug shadow-lg ring-1 ring-side-muted/40",
            toast.tone === "err" ? "border border-loss/30 bg-loss-soft text-loss" : "bg-ink text-bg",
          )}
        >
          {toast.text}
        </div>
      ))}
    </div>
  );
}
