import { Field, InlineInput } from "../ui";
import type { ValueRule } from "../ui/valueRules";
import { settingTextOf, textSettingWrite } from "./settingWrites";
import type { SettingsCopy } from "./useSettings";

type SettingFieldProps = {
  settings: SettingsCopy;
  setting: string;
  label: string;
  hint?: string;
  placeholder?: string;
  wide?: boolean;
  inputMode?: "text" | "decimal" | "numeric";
  /** For a setting that holds a figure: what it refuses, and the plain number it writes. */
  rule?: ValueRule;
};

/**
 * A text setting, written when the field is left with a changed text (empty
 * clears it). A text its rule refuses is never written: the field says why
 * and shows the stored value again.
 */
export function SettingField({ settings, setting, label, hint, placeholder, wide = false, inputMode = "text", rule }: SettingFieldProps) {
  const commit = (text: string) => {
    // Compared with the setting as last written or being written: the copy loaded before a write on its way would take a clear for no change.
    const write = textSettingWrite(settings.current(setting), settingTextOf(text, rule));
    // Not awaited: the save goes on to reload every read, and the field must take its next edit meanwhile.
    if (write) void settings.save(setting, write.value);
  };
  return (
    <Field label={label} hint={hint} className={wide ? "sm:col-span-2" : undefined}>
      <InlineInput value={settings.stored[setting] ?? ""} placeholder={placeholder} inputMode={inputMode} check={rule?.check} onCommit={commit} />
    </Field>
  );
}
