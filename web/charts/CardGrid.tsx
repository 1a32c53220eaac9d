import type { ReactNode } from "react";
import { joinClasses } from "../ui";

/**
 * Cards in columns, separated by 1 px rules. Each card draws its rule on its
 * right and bottom edge; the grid clips those of the last column and row.
 */
export function CardGrid({ wide = false, children }: { wide?: boolean; children?: ReactNode }) {
  return (
    <div
      className={joinClasses(
        "grid overflow-hidden",
        wide ? "grid-cols-1 md:grid-cols-[repeat(auto-fill,minmax(320px,1fr))]" : "grid-cols-[repeat(auto-fill,minmax(220px,1fr))]",
      )}
    >
      {children}
    </div>
  );
}
