import type { ReactNode } from "react";
import { joinClasses } from "./joinClasses";

export type BadgeTone = "soft" | "loss" | "warning" | "solid" | "outline";

const toneClasses: Record<BadgeTone, string> = {
  soft: "bg-soft text-primary border-transparent",
  loss: "bg-loss-soft text-loss border-transparent",
  warning: "bg-warning-soft text-warning border-transparent",
  solid: "bg-primary text-on-primary border-transparent",
  outline: "bg-transparent text-ink-2 border-border",
};

export function Badge({ children, tone = "soft", className }: { children?: ReactNode; tone?: BadgeTone; className?: string }) {
  return (
    <span
      className={joinClasses(
        "inline-flex items-center gap-1 rounded-full border px-2 py-px text-[11.5px] leading-[18px] font-medium whitespace-nowrap",
        toneClasses[tone],
        className,
      )}
    >
      {children}
    </span>
  );
}
