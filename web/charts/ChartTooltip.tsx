import { type ReactNode, useContext, useEffect, useRef } from "react";
import { ChartVoiceContext } from "./chartVoice";
import { joinClasses } from "../ui";

/** The data row under the pointer, from the props Recharts gives a tooltip. */
export function hoveredRow<T>(props: { active?: boolean; payload?: ReadonlyArray<{ payload?: unknown }> }): T | null {
  if (!props.active || !props.payload?.length) return null;
  return (props.payload[0].payload as T) ?? null;
}

/** The small surface box every chart's tooltip is drawn in; its text is said while the chart has focus. */
export function TooltipBox({ title, children }: { title: ReactNode; children?: ReactNode }) {
  const box = useRef<HTMLDivElement>(null);
  const speak = useContext(ChartVoiceContext);
  useEffect(() => speak(box.current ? spokenTooltip(box.current) : ""));
  return (
    <div ref={box} className="num min-w-[190px] rounded-lg border border-border bg-surface px-3 py-2 text-[12px] text-ink shadow-lg">
      <div className="mb-1 font-semibold">{title}</div>
      <div className="flex flex-col gap-0.5">{children}</div>
    </div>
  );
}

// "31 Mar 2026, Wealth ₹45,60,000, Money put in ₹30,00,000": the title, then each row's label and value.
function spokenTooltip(box: HTMLElement): string {
  const [title, rows] = Array.from(box.children);
  const lines = Array.from(rows?.children ?? []).map((row) => Array.from(row.children, (part) => part.textContent?.trim()).join(" "));
  return [title?.textContent?.trim(), ...lines].filter(Boolean).join(", ");
}

export type TooltipRowProps = { label: ReactNode; value: ReactNode; color?: string; bold?: boolean; valueClassName?: string };

/** A muted label at the left, its value at the right; an optional swatch of the series' colour. */
export function TooltipRow({ label, value, color, bold = false, valueClassName }: TooltipRowProps) {
  return (
    <div className="flex items-baseline justify-between gap-4">
      <span className="flex items-center gap-1.5 text-muted">
        {color && <span aria-hidden="true" className="inline-block size-2 rounded-sm" style={{ background: color }} />}
        {label}
      </span>
      <span className={joinClasses("text-right whitespace-nowrap", bold && "font-semibold", valueClassName)}>{value}</span>
    </div>
  );
}
