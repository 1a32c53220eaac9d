import type { ReactNode } from "react";
import { deltaTone } from "./deltaTone";
import { joinClasses } from "./joinClasses";

/** Its children marked as a rise or a fall by the sign of `value`, muted when there is none. */
export function Delta({ value, children, className }: { value: number | null | undefined; children?: ReactNode; className?: string }) {
  const tone = deltaTone(value);
  return <span className={joinClasses("num", tone ?? "text-muted", className)}>{children}</span>;
}
