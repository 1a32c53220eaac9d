import { readLocal } from "./localStore";

export type Theme = "light" | "dark" | "system";

export const THEME_KEY = "corvane.theme";
// Written by the former edition; read only, never written.
const FORMER_THEME_KEY = "nolt.theme";

function isTheme(value: string | null): value is Theme {
  return value === "light" || value === "dark" || value === "system";
}

/** The stored theme: `corvane.theme`, else the former edition's key, else "system". */
export function storedTheme(): Theme {
  for (const key of [THEME_KEY, FORMER_THEME_KEY]) {
    const value = readLocal(key);
    if (value) return isTheme(value) ? value : "system";
  }
  return "system";
}

function systemPrefersDark(): boolean {
  return typeof matchMedia === "function" && matchMedia("(prefers-color-scheme: dark)").matches;
}

/** Sets or removes the `dark` class on the root element; "system" asks the OS now. */
export function applyTheme(theme: Theme): void {
  const dark = theme === "dark" || (theme === "system" && systemPrefersDark());
  document.documentElement.classList.toggle("dark", dark);
}
