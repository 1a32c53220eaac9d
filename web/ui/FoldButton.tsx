import { ChevronRight } from "lucide-react";
import type { ReactNode } from "react";
import { joinClasses } from "./joinClasses";

export type FoldButtonProps = { open: boolean; onToggle: () => void; children: ReactNode; className?: string };

/**
 * The control of a row that folds rows away under it: a button in the row's
 * first cell, carrying `aria-expanded`, so the keyboard reaches it and a
 * screen reader says whether the rows show. The row itself may still open on
 * a click anywhere in it; a click on the button does not reach the row, or it
 * would fold twice.
 */
export function FoldButton({ open, onToggle, children, className }: FoldButtonProps) {
  return (
    <button
      type="button"
      aria-expanded={open}
      onClick={(event) => {
        event.stopPropagation();
        onToggle();
      }}
      className={joinClasses("inline-flex cursor-pointer items-center gap-1.5 rounded-sm text-left font-[inherit]", className)}
    >
      <ChevronRight aria-hidden="true" size={14} className={joinClasses("shrink-0 transition-transform", open && "rotate-90")} />
      {children}
    </button>
  );
}
