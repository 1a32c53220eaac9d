import type { Ref, TextareaHTMLAttributes } from "react";
import { controlClasses } from "./controlClasses";
import { useFieldControl } from "./fieldContext";
import { joinClasses } from "./joinClasses";

export type TextAreaProps = TextareaHTMLAttributes<HTMLTextAreaElement> & { ref?: Ref<HTMLTextAreaElement> };

export function TextArea({ className, id, ...rest }: TextAreaProps) {
  const field = useFieldControl();
  return (
    <textarea
      id={id ?? field?.id}
      aria-describedby={field?.describedBy}
      aria-invalid={field?.invalid || undefined}
      className={controlClasses(!!field?.invalid, joinClasses("min-h-[90px] py-2 leading-normal", className))}
      {...rest}
    />
  );
}
