import type { FormHTMLAttributes } from "react";
import { FormContext } from "./formContext";
import { FormFailure } from "./FormFailure";
import { useFormFrame } from "./useFormFrame";

export type FormProps = Omit<FormHTMLAttributes<HTMLFormElement>, "onSubmit" | "noValidate" | "onChange"> & {
  /** The save: runs once per accepted submit; awaited, so the form stays busy until it settles. */
  onSubmit: () => unknown;
  /** While true a submit does nothing (a box not ticked yet). */
  disabled?: boolean;
};

/**
 * A form that is not a dialog (a vault step, a small inline editor), with the
 * same rules as `FormDialog`: nothing is saved while a field refuses, a submit
 * runs once however often Enter or the button is pressed, and a thrown save
 * shows its text at the foot. Put a `SubmitButton` inside it.
 *
 *   <Form onSubmit={unlock} className="flex flex-col gap-4">
 *     <Field label="Master password"><Input type="password" required="Enter your password" … /></Field>
 *     <SubmitButton>Unlock</SubmitButton>
 *   </Form>
 */
export function Form({ onSubmit, disabled = false, children, ...rest }: FormProps) {
  const frame = useFormFrame(onSubmit, disabled);
  return (
    <FormContext.Provider value={frame.state}>
      <form {...rest} {...frame.formProps}>
        {children}
        <FormFailure failure={frame.footFailure} />
      </form>
    </FormContext.Provider>
  );
}
