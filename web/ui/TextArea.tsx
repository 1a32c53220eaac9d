import type { Ref, TextareaHTMLAttributes } from "react";
import { controlClasses } from "./controlClasses";
import { joinClasses } from "./joinClasses";
import { OwnMessage } from "./OwnMessage";
import { textRefusal, useRefusingControl } from "./useRefusingControl";

export type TextAreaProps = Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, "required"> & {
  ref?: Ref<HTMLTextAreaElement>;
  /** Makes the text required: the sentence that refuses it while empty. */
  required?: string;
  /** Why a text that is not empty is refused, or null when it is accepted. Needs a controlled `value`. */
  check?: (text: string) => string | null;
};

/** A text area, refusing as `Input` does. */
export function TextArea({ className, id, ref, required, check, onChange, onInvalid, ...rest }: TextAreaProps) {
  const refusal = textRefusal(rest.value, required, check);
  const { shownInvalid, ownId, ownMessage, controlProps } = useRefusingControl({ id, ref, refusal, required, onChange, onInvalid });
  return (
    <>
      <textarea {...rest} {...controlProps} className={controlClasses(shownInvalid, joinClasses("min-h-[90px] py-2 leading-normal", className))} />
      <OwnMessage id={ownId} message={ownMessage} />
    </>
  );
}
