import { describe, expect, test } from "vitest";
import { defaultSchemeRates } from "../finance";
import { autolockChoice, backupFileName, backupSavedText, goldOverrideHint, schemeRatePlaceholder } from "./settingTexts";

describe("the gold override hint", () => {
  test.each([
    { case: "price and date", usd: "4316.27", date: "2026-12-15", hint: "Live: $4,316/oz on 15 Dec 2026. Leave blank to use it." },
    { case: "price without a date", usd: "2650", date: null, hint: "Live: $2,650/oz. Leave blank to use it." },
    { case: "no live price", usd: null, date: "2026-12-15", hint: "Leave blank to use the live price" },
    { case: "an unreadable price", usd: "n/a", date: null, hint: "Leave blank to use the live price" },
    { case: "a price of 0", usd: "0", date: null, hint: "Leave blank to use the live price" },
  ])("$case", ({ usd, date, hint }) => {
    expect(goldOverrideHint(usd, date)).toBe(hint);
  });
});

test("the backup's default name carries the day", () => {
  expect(backupFileName("2026-03-31")).toBe("corvane-backup-2026-03-31.zip");
});

test.each([
  [0, "Backup saved (0.0 MB)"],
  [3_670_016, "Backup saved (3.5 MB)"],
])("a backup of %i bytes", (bytes, text) => {
  expect(backupSavedText(bytes)).toBe(text);
});

test("auto-lock shows 10 minutes when unset and the stored choice otherwise", () => {
  expect(autolockChoice(undefined)).toBe("10");
  expect(autolockChoice("0")).toBe("0");
});

test("scheme rate placeholders are the built-in rates in percent", () => {
  expect([defaultSchemeRates.ppf, defaultSchemeRates.epf, defaultSchemeRates.nps, defaultSchemeRates.ssy].map(schemeRatePlaceholder)).toEqual([
    "7.10",
    "8.25",
    "10.00",
    "8.20",
  ]);
});
