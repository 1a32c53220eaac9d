import { createContext, useContext } from "react";

// What a form built with the kit (`Form`, `FormDialog`) tells what is inside
// it: whether its submit is running, and why the last one failed.
export type FormState = {
  /** A submit is running; the submit button shows busy and a second submit does nothing. */
  pending: boolean;
  /** What the last submit threw, until the next submit or any input in the form changes. */
  failure: string | null;
  /** A Field that shows the failure in place of the form's foot line; gives back the release. */
  claimFailure: () => () => void;
};

export const FormContext = createContext<FormState | null>(null);

export function useFormState(): FormState | null {
  return useContext(FormContext);
}
