import type { ReactNode } from "react";
import { formatMoneyShort } from "../format";
import { joinClasses } from "../ui";
import { signedTone } from "./signedTone";

export type BarListItem = {
  key: string;
  label: ReactNode;
  sub?: ReactNode;
  value: number;
  right?: ReactNode;
  onClick?: () => void;
};

export type BarListProps = { items: readonly BarListItem[]; format?: (value: number) => string; signed?: boolean };

/** Rows of a label and a value over a bar sized against the largest value. */
export function BarList({ items, format = formatMoneyShort, signed = false }: BarListProps) {
  const largest = items.reduce((most, item) => (Number.isFinite(item.value) ? Math.max(most, Math.abs(item.value)) : most), 1e-9);
  return (
    <div className="flex flex-col">
      {items.map((item) => {
        const share = Number.isFinite(item.value) ? Math.abs(item.value) / largest : 0;
        const negative = signed && item.value < 0;
        return (
          <button
            key={item.key}
            type="button"
            disabled={!item.onClick}
            onClick={item.onClick}
            className="group w-full rounded-md px-2 py-1.5 text-left enabled:cursor-pointer enabled:hover:bg-soft disabled:cursor-default"
          >
            <span className="flex items-baseline justify-between gap-3">
              <span className="min-w-0">
                <span className="block truncate text-[13px] text-ink">{item.label}</span>
                {item.sub != null && <span className="block truncate text-[11.5px] text-muted">{item.sub}</span>}
              </span>
              <span className={joinClasses("num shrink-0 text-[13px] font-medium", signed ? signedTone(item.value) : "text-ink")}>
                {item.right ?? (signed ? format(Math.abs(item.value)) : format(item.value))}
              </span>
            </span>
            <span className="mt-1 block h-1.5 overflow-hidden rounded-full bg-sunken">
              <span
                className="block h-full rounded-full"
                style={{ width: `${share * 100}%`, background: negative ? "var(--loss)" : "var(--accent)" }}
              />
            </span>
          </button>
        );
      })}
    </div>
  );
}
