// What the settings page writes and keeps: the rule for a text setting left
// after an edit, the stored form of the classes left out of the growth
// report, and the page's copy of the settings as they load again.
import type { SettingEntries } from "../data";
import type { ValueRule } from "../ui/valueRules";

/** A write of one setting: the text, or null to clear it. */
export type SettingWrite = { value: string | null };

/**
 * The write a text setting needs once its field loses focus, or null when the
 * text is what is stored (a missing value counts as empty). An empty text
 * clears the setting, so its reader falls back to the default. The text is
 * written as typed: each reader decides what a value it cannot use means.
 */
export function textSettingWrite(stored: string | null | undefined, text: string): SettingWrite | null {
  if (text === (stored ?? "")) return null;
  return { value: text === "" ? null : text };
}

/**
 * The text a field with a value rule writes: the number the rule read, in the
 * plain form the settings' readers take ("7,500" → "7500", "1.5L" → "150000"),
 * so an accepted figure is never stored in a form its reader cannot use.
 * Empty stays empty; a text the rule refuses throws (the field never commits one).
 */
export function settingTextOf(text: string, rule?: ValueRule): string {
  if (!rule) return text;
  const value = rule.read(text);
  return value === null ? "" : String(value);
}

/** The class keys in `growth_exclude`, in the order they were left out. */
export function excludedClasses(stored: string | null | undefined): string[] {
  return (stored ?? "")
    .split(",")
    .map((key) => key.trim())
    .filter((key) => key !== "");
}

/**
 * `growth_exclude` after one class's switch: a class switched off joins the
 * end of the list, one switched on leaves it; null when nothing is left out,
 * never an empty text.
 */
export function growthExcludeAfter(stored: string | null | undefined, key: string, counted: boolean): string | null {
  const rest = excludedClasses(stored).filter((excluded) => excluded !== key);
  const excluded = counted ? rest : [...rest, key];
  return excluded.length > 0 ? excluded.join(",") : null;
}

/** `growth_exclude` as entries, one a class left out, so two windows switching different classes both keep theirs. */
export const growthExcludeSetting: SettingEntries = {
  read: (text) => Object.fromEntries(excludedClasses(text).map((key) => [key, true])),
  write: (entries) => (Object.keys(entries).length > 0 ? Object.keys(entries).join(",") : null),
};

/** The settings with one written: a null value leaves the key out, as `allSettings` does. */
export function withSetting(settings: Record<string, string>, key: string, value: string | null): Record<string, string> {
  const { [key]: _old, ...rest } = settings;
  return value === null ? rest : { ...rest, [key]: value };
}
