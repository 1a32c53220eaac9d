import { type ReactNode, useCallback, useEffect, useMemo, useState } from "react";
import { getSetting } from "../data";
import { setDateFormat } from "../format";
import { THEME_KEY, type Theme, applyTheme, storedTheme } from "./theme";
import { writeLocal } from "./localStore";
import { AppContext, type AppContextValue } from "./AppContext";
import { storeMemberId, storedMemberId } from "./memberStore";
import { existingMemberId } from "./memberFallback";
import { useMembers } from "./portfolioQueries";

type AppProviderProps = { children: ReactNode; onLock: () => Promise<void> };

export function AppProvider({ children, onLock }: AppProviderProps) {
  const [chosenMemberId, setMemberIdState] = useState(storedMemberId);
  const members = useMembers().data;
  // Every page reads the member through this context, so one fallback here
  // moves them all to the whole family in the same render.
  const memberId = existingMemberId(chosenMemberId, members);
  const [theme, setThemeState] = useState(storedTheme);

  useEffect(() => applyTheme(theme), [theme]);

  useEffect(() => {
    // The format store keeps its value until the page reloads, so a lock and
    // unlock reads it again harmlessly.
    getSetting("date_format").then(setDateFormat, () => undefined);
  }, []);

  const setMemberId = useCallback((id: number | null) => {
    setMemberIdState(id);
    storeMemberId(id);
  }, []);
  const fellBack = memberId !== chosenMemberId;
  useEffect(() => {
    // Forgotten too, so that a member added later under a reused id is not picked unasked.
    if (fellBack) setMemberId(null);
  }, [fellBack, setMemberId]);
  const setTheme = useCallback((next: Theme) => {
    setThemeState(next);
    writeLocal(THEME_KEY, next);
  }, []);

  const value = useMemo<AppContextValue>(
    () => ({ memberId, setMemberId, theme, setTheme, lock: onLock }),
    [memberId, setMemberId, theme, setTheme, onLock],
  );
  return <AppContext.Provider value={value}>{children}</AppContext.Provider>;
}
