import { Settings2 } from "lucide-react";
import { useAppContext } from "../app";
import { DATE_FORMATS, formatTypedDate, setDateFormat, today } from "../format";
import type { Theme } from "../app/theme";
import { Card, Field, SegmentedControl, Select, useDateFormat, useToast } from "../ui";
import { CardTitle } from "./CardTitle";
import { SettingField } from "./SettingField";
import { AUTOLOCK_CHOICES, autolockChoice } from "./settingTexts";
import type { SettingsCopy } from "./useSettings";

const THEMES: { value: Theme; label: string }[] = [
  { value: "system", label: "System" },
  { value: "light", label: "Light" },
  { value: "dark", label: "Dark" },
];

export function GeneralCard({ settings }: { settings: SettingsCopy }) {
  const { theme, setTheme } = useAppContext();
  const dateFormat = useDateFormat();
  const toast = useToast();

  const chooseAutolock = async (minutes: string) => {
    if (await settings.save("autolock_minutes", minutes)) toast("Takes effect after the next unlock");
  };
  const chooseDateFormat = async (format: string) => {
    setDateFormat(format);
    if (await settings.save("date_format", format)) toast("Date format saved");
  };

  return (
    <Card title={<CardTitle icon={Settings2}>General</CardTitle>} pad>
      <div className="grid grid-cols-1 gap-4 sm:grid-cols-2">
        <SettingField settings={settings} setting="family_name" label="Family name" placeholder="Our family" wide />
        <Field label="Appearance">
          <SegmentedControl value={theme} onChange={setTheme} options={THEMES} size="md" />
        </Field>
        <Field label="Auto-lock when idle">
          <Select value={autolockChoice(settings.stored.autolock_minutes)} onChange={(event) => void chooseAutolock(event.target.value)}>
            {AUTOLOCK_CHOICES.map((choice) => (
              <option key={choice.value} value={choice.value}>
                {choice.label}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="Date format" hint={`For typing dates, e.g. ${formatTypedDate(today(), dateFormat)}`} className="sm:col-span-2">
          <Select value={dateFormat} onChange={(event) => void chooseDateFormat(event.target.value)}>
            {DATE_FORMATS.map((format) => (
              <option key={format.value} value={format.value}>
                {format.label}
              </option>
            ))}
          </Select>
        </Field>
      </div>
    </Card>
  );
}
