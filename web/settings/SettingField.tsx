import { Field, Input } from "../ui";
import type { SettingsCopy } from "./useSettings";

type SettingFieldProps = {
  settings: SettingsCopy;
  setting: string;
  label: string;
  hint?: string;
  placeholder?: string;
  wide?: boolean;
  inputMode?: "text" | "decimal" | "numeric";
};

/** A text setting, written when the field is left with a changed text (empty clears it). */
export function SettingField({ settings, setting, label, hint, placeholder, wide = false, inputMode = "text" }: SettingFieldProps) {
  const text = settings.draft[setting] ?? "";
  return (
    <Field label={label} hint={hint} className={wide ? "sm:col-span-2" : undefined}>
      <Input
        value={text}
        placeholder={placeholder}
        inputMode={inputMode}
        onChange={(event) => settings.edit(setting, event.target.value)}
        onBlur={() => settings.leave(setting, text)}
      />
    </Field>
  );
}
