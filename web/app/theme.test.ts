// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from "vitest";
import { applyTheme, storedTheme, type Theme } from "./theme";

afterEach(() => {
  localStorage.clear();
  vi.unstubAllGlobals();
});

describe("storedTheme", () => {
  it.each([
    { name: "nothing stored", stored: {}, theme: "system" },
    { name: "the current key", stored: { "corvane.theme": "dark" }, theme: "dark" },
    { name: "only the former key", stored: { "nolt.theme": "light" }, theme: "light" },
    { name: "an empty current key falls through", stored: { "corvane.theme": "", "nolt.theme": "dark" }, theme: "dark" },
    { name: "the current key wins", stored: { "corvane.theme": "light", "nolt.theme": "dark" }, theme: "light" },
    { name: "an unknown value", stored: { "corvane.theme": "sepia" }, theme: "system" },
  ])("$name", ({ stored, theme }) => {
    for (const [key, value] of Object.entries(stored)) localStorage.setItem(key, value);
    expect(storedTheme()).toBe(theme);
  });
});

describe("applyTheme", () => {
  it.each<{ theme: Theme; osDark: boolean; dark: boolean }>([
    { theme: "dark", osDark: false, dark: true },
    { theme: "light", osDark: true, dark: false },
    { theme: "system", osDark: true, dark: true },
    { theme: "system", osDark: false, dark: false },
  ])("$theme with the system dark=$osDark", ({ theme, osDark, dark }) => {
    vi.stubGlobal("matchMedia", (query: string) => ({ matches: osDark && query === "(prefers-color-scheme: dark)" }));
    document.documentElement.classList.toggle("dark", !dark);
    applyTheme(theme);
    expect(document.documentElement.classList.contains("dark")).toBe(dark);
  });
});
