import { TrendingUp } from "lucide-react";
import { defaultSchemeRates } from "../finance";
import { refreshMarketIndicators } from "../market";
import { Card, Field, SegmentedControl } from "../ui";
import { CardTitle } from "./CardTitle";
import { RefreshPricesButton } from "./RefreshPricesButton";
import { goldOverrideRule, goldPremiumRule, refreshMinutesRule, schemeRateRule } from "./settingRules";
import { SettingField } from "./SettingField";
import { goldOverrideHint, schemeRatePlaceholder } from "./settingTexts";
import type { SettingsCopy } from "./useSettings";

const SCHEMES = [
  { key: "ppf", label: "PPF" },
  { key: "epf", label: "EPF" },
  { key: "nps", label: "NPS" },
  { key: "ssy", label: "SSY" },
] as const;

const STRIP = [
  { value: "show", label: "Show" },
  { value: "hide", label: "Hide" },
] as const;

export function PricesCard({ settings }: { settings: SettingsCopy }) {
  const { stored } = settings;
  // Shown again, the strip's figures are brought up to date first; without them it keeps its last ones.
  const showStrip = (choice: "show" | "hide") =>
    choice === "hide" ? settings.save("market_strip_hidden", "1") : settings.save("market_strip_hidden", null, refreshMarketIndicators);

  return (
    <Card title={<CardTitle icon={TrendingUp}>Prices &amp; rates</CardTitle>} right={<RefreshPricesButton />} pad>
      <div className="grid grid-cols-1 gap-4 sm:grid-cols-2">
        <SettingField settings={settings} setting="refresh_minutes" label="Refresh every (minutes)" placeholder="15" inputMode="numeric" rule={refreshMinutesRule} />
        <SettingField
          settings={settings}
          setting="gold_premium_pct"
          label="Gold premium over international %"
          placeholder="6"
          hint="Import duty etc. Default 6%"
          inputMode="decimal"
          rule={goldPremiumRule}
        />
        <SettingField
          settings={settings}
          setting="gold_override_per_gram"
          label="Gold price override (₹/g, 24K)"
          hint={goldOverrideHint(stored.gold_usd_oz, stored.gold_date)}
          inputMode="decimal"
          rule={goldOverrideRule}
          wide
        />
        <Field label="Market indicators on the dashboard" hint="Nifty 50, Sensex, S&P 500, Nasdaq and USD / INR" className="sm:col-span-2">
          <SegmentedControl
            value={stored.market_strip_hidden === "1" ? "hide" : "show"}
            onChange={(choice) => void showStrip(choice)}
            options={STRIP}
          />
        </Field>
        {SCHEMES.map((scheme) => (
          <SettingField
            key={scheme.key}
            settings={settings}
            setting={`rate_${scheme.key}`}
            label={`${scheme.label} rate % p.a.`}
            placeholder={schemeRatePlaceholder(defaultSchemeRates[scheme.key])}
            inputMode="decimal"
            rule={schemeRateRule}
          />
        ))}
      </div>
      <p className="mt-4 text-[12px] text-muted">
        Prices: mutual-fund NAVs from AMFI; stocks, ETFs, gold and market indices from Yahoo Finance; currencies from the
        European Central Bank's reference rates, through Frankfurter.
      </p>
    </Card>
  );
}
