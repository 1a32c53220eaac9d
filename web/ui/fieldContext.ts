import { createContext, useContext } from "react";

// A Field tells the control inside it which id its label points at, which
// line describes it and whether it shows an error, so pages need not wire
// ids by hand. The control tells the Field what it refuses (`report`), so the
// sentence takes the hint's line instead of a line of its own: the dialog's
// footer does not jump under the pointer when a refusal shows.
export type FieldControl = {
  id: string;
  describedBy?: string;
  invalid: boolean;
  /** The control's refusal on screen now, or null once it clears. */
  report: (message: string | null) => void;
};

export const FieldContext = createContext<FieldControl | null>(null);

export function useFieldControl(): FieldControl | null {
  return useContext(FieldContext);
}
