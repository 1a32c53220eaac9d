import type { RefObject } from "react";
import { focusPageHeading } from "../../ui";

/**
 * The first Tab stop of every page, above the window's edge until it has focus: it passes
 * over the sidebar's fifteen stops to the page's heading (or the page's
 * column, before the heading is drawn).
 */
export function SkipLink({ main }: { main: RefObject<HTMLElement | null> }) {
  return (
    <a
      href="#main"
      onClick={(event) => {
        event.preventDefault();
        if (!focusPageHeading()) main.current?.focus();
      }}
      className="no-print fixed top-3 left-3 z-[60] -translate-y-[200%] rounded-md bg-surface px-3 py-2 text-[13px] font-medium text-ink shadow-lg focus:translate-y-0"
    >
      Skip to content
    </a>
  );
}
