import type { ToastTone } from "./feedbackContext";
import { joinClasses } from "./joinClasses";

export type ShownToast = { id: number; text: string; tone: ToastTone };

/** The stack in the bottom-right corner, above everything; the newest is lowest. */
export function ToastList({ toasts }: { toasts: readonly ShownToast[] }) {
  if (toasts.length === 0) return null;
  return (
    <div className="no-print pointer-events-none fixed right-4 bottom-4 z-[100] flex w-[calc(100vw-2rem)] max-w-[380px] flex-col items-end gap-2">
      {toasts.map((toast) => (
        <div
          key={toast.id}
          role={toast.tone === "err" ? "alert" : "status"}
          className={joinClasses(
            "enter pointer-events-auto rounded-lg px-3.5 py-2.5 text-[13px] leading-snug shadow-lg",
            toast.tone === "err" ? "border border-loss/30 bg-loss-soft text-loss" : "bg-ink text-bg",
          )}
        >
          {toast.text}
        </div>
      ))}
    </div>
  );
}
