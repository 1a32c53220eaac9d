import type { ReactNode } from "react";

export type KindOption = { key: string; label: ReactNode; short?: ReactNode; note?: ReactNode };

/** A grid of kinds to choose from, each with a line about it. */
export function KindPicker({ options, onPick }: { options: readonly KindOption[]; onPick: (key: string) => void }) {
  return (
    <div className="grid grid-cols-2 gap-2 max-[520px]:grid-cols-1">
      {options.map((option) => (
        <button
          key={option.key}
          type="button"
          onClick={() => onPick(option.key)}
          className="cursor-pointer rounded-lg border border-border bg-surface px-3 py-2.5 text-left hover:border-primary hover:bg-soft"
        >
          <span className="block text-[13.5px] font-medium text-ink">{option.label}</span>
          {(option.short != null || option.note != null) && (
            <span className="mt-0.5 block text-[12px] text-muted">
              {option.short}
              {option.note != null && <> · {option.note}</>}
            </span>
          )}
        </button>
      ))}
    </div>
  );
}
