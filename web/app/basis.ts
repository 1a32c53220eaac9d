// The year basis the reports and pages group by, shared by every component
// that reads it and kept in local storage across restarts.
import { useSyncExternalStore } from "react";
import { readLocal, writeLocal } from "./localStore";

export type Basis = "fy" | "calendar";

export const BASIS_KEY = "corvane.basis";

export const BASIS_OPTIONS: { value: Basis; label: string }[] = [
  { value: "fy", label: "Financial year" },
  { value: "calendar", label: "Calendar year" },
];

/** Anything but "calendar" (absent included) is the financial year. */
export function storedBasis(): Basis {
  return readLocal(BASIS_KEY) === "calendar" ? "calendar" : "fy";
}

const listeners = new Set<() => void>();

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function setBasis(basis: Basis): void {
  writeLocal(BASIS_KEY, basis);
  for (const listener of listeners) listener();
}

/** The basis and its setter; every user of the hook sees a change at once. */
export function useBasis(): [Basis, (basis: Basis) => void] {
  const basis = useSyncExternalStore(subscribe, storedBasis, storedBasis);
  return [basis, setBasis];
}
