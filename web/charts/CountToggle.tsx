import type { ReactNode } from "react";
import { joinClasses } from "../ui";

export type CountOption<T extends string> = { value: T; label: ReactNode; count?: number | null };

export type CountToggleProps<T extends string> = { value: T; onChange: (value: T) => void; options: readonly CountOption<T>[] };

/** Joined filter buttons, each with the number of rows it would show. */
export function CountToggle<T extends string>({ value, onChange, options }: CountToggleProps<T>) {
  return (
    <div role="group" className="inline-flex overflow-hidden rounded-lg border border-border">
      {options.map((option, i) => {
        const selected = option.value === value;
        return (
          <button
            key={option.value}
            type="button"
            aria-pressed={selected}
            onClick={() => onChange(option.value)}
            className={joinClasses(
              "inline-flex h-7 cursor-pointer items-center gap-1.5 px-3 text-[12.5px] font-medium whitespace-nowrap",
              i > 0 && "border-l border-border",
              selected ? "bg-primary text-on-primary" : "bg-surface text-ink-2 hover:bg-soft",
            )}
          >
            {option.label}
            {option.count != null && <span className={joinClasses("num", selected ? "opacity-80" : "text-muted")}>{option.count}</span>}
          </button>
        );
      })}
    </div>
  );
}
