import { LineChart } from "lucide-react";
import { assetClasses } from "../finance";
import { Card, Switch } from "../ui";
import { CardTitle } from "./CardTitle";
import { excludedClasses, growthExcludeAfter, growthExcludeSetting } from "./settingWrites";
import type { SettingsCopy } from "./useSettings";

/** Which asset classes the wealth growth report counts. */
export function GrowthClassesCard({ settings }: { settings: SettingsCopy }) {
  const stored = settings.stored.growth_exclude;
  const excluded = new Set(excludedClasses(stored));
  return (
    <Card title={<CardTitle icon={LineChart}>Wealth growth report</CardTitle>} pad>
      <p className="text-[13px] text-ink-2">
        Choose the asset classes the yearly growth and return count. Leave out ones whose value you only update now and then, like
        property or a savings balance, so they don't flatten the return. Net worth elsewhere still counts everything.
      </p>
      <ul className="mt-3 divide-y divide-line">
        {assetClasses.map((assetClass) => (
          <li key={assetClass.key} className="flex items-center justify-between gap-3 py-2 text-[13.5px] text-ink">
            {assetClass.label}
            <Switch
              checked={!excluded.has(assetClass.key)}
              label={`Count ${assetClass.label} in wealth growth`}
              onChange={(counted) =>
                void settings.saveEntries("growth_exclude", growthExcludeSetting, (text) => growthExcludeAfter(text, assetClass.key, counted))
              }
            />
          </li>
        ))}
      </ul>
    </Card>
  );
}
