import type { ReactNode } from "react";
import { joinClasses } from "./joinClasses";

export type SegmentOption<T extends string> = { value: T; label: ReactNode };

export type SegmentedControlProps<T extends string> = {
  value: T;
  onChange: (value: T) => void;
  options: readonly SegmentOption<T>[];
  size?: "sm" | "md";
  /** What the choice is about ("Range"), said with the group. */
  label?: string;
};

export function SegmentedControl<T extends string>({ value, onChange, options, size = "sm", label }: SegmentedControlProps<T>) {
  return (
    <div
      role="group"
      aria-label={label}
      className={joinClasses(
        "gap-0.5 rounded-lg border border-border bg-elevated p-0.5",
        size === "md" ? "flex w-full" : "inline-flex w-max max-w-full",
      )}
    >
      {options.map((option) => {
        const selected = option.value === value;
        return (
          <button
            key={option.value}
            type="button"
            aria-pressed={selected}
            onClick={() => onChange(option.value)}
            className={joinClasses(
              "cursor-pointer rounded-md font-medium whitespace-nowrap transition-colors",
              size === "md" ? "h-8 flex-1 px-3 text-[13px]" : "h-6 px-2.5 text-[12px]",
              selected ? "bg-primary text-on-primary" : "text-ink-2 hover:bg-soft hover:text-ink",
            )}
          >
            {option.label}
          </button>
        );
      })}
    </div>
  );
}
