import { ChevronDown } from "lucide-react";
import { type ReactNode, useId } from "react";

export type InlineSelectProps = { label: ReactNode; value: string; onChange: (value: string) => void; children?: ReactNode };

/** A small labelled select for choices inside a card's header. */
export function InlineSelect({ label, value, onChange, children }: InlineSelectProps) {
  const id = useId();
  return (
    <span className="inline-flex items-center gap-1.5 text-[12px]">
      <label htmlFor={id} className="text-muted">
        {label}
      </label>
      <span className="relative">
        <select
          id={id}
          value={value}
          onChange={(event) => onChange(event.target.value)}
          className="h-7 cursor-pointer appearance-none rounded-md border border-border bg-elevated py-0 pr-6 pl-2 text-[12px] text-ink focus:border-primary"
        >
          {children}
        </select>
        <ChevronDown aria-hidden="true" size={13} className="pointer-events-none absolute top-1/2 right-1.5 -translate-y-1/2 text-muted" />
      </span>
    </span>
  );
}
