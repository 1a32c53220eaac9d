import { ChevronDown } from "lucide-react";
import type { Ref, SelectHTMLAttributes } from "react";
import { controlClasses } from "./controlClasses";
import { joinClasses } from "./joinClasses";
import { OwnMessage } from "./OwnMessage";
import { useRefusingControl } from "./useRefusingControl";

export type SelectProps = Omit<SelectHTMLAttributes<HTMLSelectElement>, "required"> & {
  ref?: Ref<HTMLSelectElement>;
  /** Makes a choice required: the sentence that refuses the empty option ("Pick a holding"). */
  required?: string;
};

/** A native select with the kit's border and its own chevron. */
export function Select({ className, id, children, ref, required, onChange, onInvalid, ...rest }: SelectProps) {
  const refusal = required && (rest.value == null || rest.value === "") ? required : null;
  const { shownInvalid, ownId, ownMessage, controlProps } = useRefusingControl({ id, ref, refusal, required, onChange, onInvalid });
  return (
    <div className={joinClasses("relative", className)}>
      <select {...rest} {...controlProps} className={controlClasses(shownInvalid, "h-9 cursor-pointer appearance-none pr-8")}>
        {children}
      </select>
      {/* Placed from the top, not the middle: the wrapper grows when a sentence shows below. */}
      <ChevronDown aria-hidden="true" size={15} className="pointer-events-none absolute top-[18px] right-2.5 -translate-y-1/2 text-muted" />
      <OwnMessage id={ownId} message={ownMessage} />
    </div>
  );
}
