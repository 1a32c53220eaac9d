import type { InputHTMLAttributes, Ref } from "react";
import { controlClasses } from "./controlClasses";
import { joinClasses } from "./joinClasses";
import { OwnMessage } from "./OwnMessage";
import { textRefusal, useRefusingControl } from "./useRefusingControl";

export type InputProps = Omit<InputHTMLAttributes<HTMLInputElement>, "required"> & {
  invalid?: boolean;
  ref?: Ref<HTMLInputElement>;
  /** Makes the field required: the sentence that refuses it while empty ("Enter their name"). */
  required?: string;
  /**
   * Why a text that is not empty is refused, or null when it is accepted: a
   * value rule's `check` (`amountRule().check`) or the screen's own. Needs a
   * controlled `value`.
   */
  check?: (text: string) => string | null;
};

/**
 * A text field. With `required` or `check` it refuses what it cannot take:
 * its form will not submit while it does, and the sentence shows in its Field
 * (or on a line below it, outside a Field) once a submit was refused, until
 * the text changes.
 */
export function Input({ className, invalid, id, ref, required, check, onChange, onInvalid, ...rest }: InputProps) {
  const refusal = textRefusal(rest.value, required, check);
  const { shownInvalid, ownId, ownMessage, controlProps } = useRefusingControl({ id, ref, refusal, required, invalid, onChange, onInvalid });
  return (
    <>
      <input {...rest} {...controlProps} className={controlClasses(shownInvalid, joinClasses("h-9", className))} />
      <OwnMessage id={ownId} message={ownMessage} />
    </>
  );
}
