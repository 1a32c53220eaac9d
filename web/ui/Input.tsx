import type { InputHTMLAttributes, Ref } from "react";
import { controlClasses } from "./controlClasses";
import { useFieldControl } from "./fieldContext";
import { joinClasses } from "./joinClasses";

export type InputProps = InputHTMLAttributes<HTMLInputElement> & { invalid?: boolean; ref?: Ref<HTMLInputElement> };

export function Input({ className, invalid = false, id, ...rest }: InputProps) {
  const field = useFieldControl();
  const shownInvalid = invalid || !!field?.invalid;
  return (
    <input
      id={id ?? field?.id}
      aria-describedby={field?.describedBy}
      aria-invalid={shownInvalid || undefined}
      className={controlClasses(shownInvalid, joinClasses("h-9", className))}
      {...rest}
    />
  );
}

