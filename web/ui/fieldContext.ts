import { createContext, useContext } from "react";

// A Field tells the control inside it which id its label points at, which
// line describes it and whether it shows an error, so pages need not wire
// ids by hand.
export type FieldControl = { id: string; describedBy?: string; invalid: boolean };

export const FieldContext = createContext<FieldControl | null>(null);

export function useFieldControl(): FieldControl | null {
  return useContext(FieldContext);
}
