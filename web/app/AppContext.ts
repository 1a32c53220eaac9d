import { createContext, useContext } from "react";
import type { Theme } from "./theme";

export type AppContextValue = {
  /** null is the whole family. */
  memberId: number | null;
  setMemberId: (memberId: number | null) => void;
  theme: Theme;
  setTheme: (theme: Theme) => void;
  /** Locks the ledger; shared while a lock is already under way. */
  lock: () => Promise<void>;
};

export const AppContext = createContext<AppContextValue | null>(null);

/** REQUIRES: a surrounding AppProvider (the unlocked application). */
export function useAppContext(): AppContextValue {
  const value = useContext(AppContext);
  if (!value) throw new Error("useAppContext outside AppProvider");
  return value;
}
