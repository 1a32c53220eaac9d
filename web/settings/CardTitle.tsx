import type { LucideIcon } from "lucide-react";
import type { ReactNode } from "react";

/** A settings card's title with its icon before it. */
export function CardTitle({ icon: Icon, children }: { icon: LucideIcon; children: ReactNode }) {
  return (
    <span className="inline-flex items-center gap-2">
      <Icon size={16} aria-hidden="true" className="text-muted" />
      {children}
    </span>
  );
}
