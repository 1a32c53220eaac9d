import type { ReactNode } from "react";
import { joinClasses } from "../../ui";

export type PanelLine = { label: ReactNode; hint?: ReactNode; value: ReactNode; strong?: boolean; tone?: "gain" | "loss"; action?: ReactNode };

/** A side panel's labelled lines: a hint under the label, the figure at the right. */
export function PanelLines({ lines }: { lines: readonly PanelLine[] }) {
  return (
    <ul className="flex flex-col divide-y divide-line">
      {lines.map((line, i) => (
        <li key={i} className="flex items-start justify-between gap-3 py-1.5 text-[13px] first:pt-0 last:pb-0">
          <div className="min-w-0">
            <div className={joinClasses(line.strong ? "font-semibold text-ink" : "text-ink-2")}>{line.label}</div>
            {line.hint != null && <div className="text-[12px] text-muted">{line.hint}</div>}
          </div>
          <div className="flex shrink-0 items-center gap-1">
            <span
              className={joinClasses(
                "num",
                line.strong ? "font-semibold text-ink" : "text-ink",
                line.tone === "gain" && "text-primary",
                line.tone === "loss" && "text-loss",
              )}
            >
              {line.value}
            </span>
            {line.action}
          </div>
        </li>
      ))}
    </ul>
  );
}
