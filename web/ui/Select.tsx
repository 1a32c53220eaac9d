import { ChevronDown } from "lucide-react";
import type { Ref, SelectHTMLAttributes } from "react";
import { controlClasses } from "./controlClasses";
import { useFieldControl } from "./fieldContext";
import { joinClasses } from "./joinClasses";

export type SelectProps = SelectHTMLAttributes<HTMLSelectElement> & { ref?: Ref<HTMLSelectElement> };

/** A native select with the kit's border and its own chevron. */
export function Select({ className, id, children, ...rest }: SelectProps) {
  const field = useFieldControl();
  return (
    <div className={joinClasses("relative", className)}>
      <select
        id={id ?? field?.id}
        aria-describedby={field?.describedBy}
        aria-invalid={field?.invalid || undefined}
        className={controlClasses(!!field?.invalid, "h-9 cursor-pointer appearance-none pr-8")}
        {...rest}
      >
        {children}
      </select>
      <ChevronDown
        aria-hidden="true"
        size={15}
        className="pointer-events-none absolute top-1/2 right-2.5 -translate-y-1/2 text-muted"
      />
    </div>
  );
}
