// The capital-gains class of a market instrument: what decides its holding
// period and rate. The user can override it through the instrument's
// category ("tax:debt").

export type TaxClass = "equity" | "debt" | "other" | "listed_other" | "foreign" | "crypto";

export const fundTaxClasses: { key: TaxClass; label: string }[] = [
  { key: "equity", label: "Equity" },
  { key: "debt", label: "Debt" },
  { key: "other", label: "Other fund (gold, international, multi-asset)" },
  { key: "listed_other", label: "Gold, silver or international ETF (listed)" },
  { key: "foreign", label: "Foreign shares" },
  { key: "crypto", label: "Crypto (virtual digital asset)" },
];

export const taxCategoryPrefix = "tax:";

export type TaxedInstrument = {
  kind?: string | null;
  name?: string | null;
  category?: string | null;
  currency?: string | null;
  /** The AMFI category of a fund's scheme. */
  mf_category?: string | null;
};

// Whole words only, so "income" does not match inside "incomeplus" and "sdl" not inside "sdlx".
function wordPattern(words: string[]): RegExp {
  return new RegExp(`(?<![\\p{L}\\p{N}])(?:${words.join("|")})(?![\\p{L}\\p{N}])`, "iu");
}

const debtNames = wordPattern([
  "liquid", "overnight", "money\\s+market", "gilt", "g-?sec", "sdl", "bond", "debt", "income", "credit",
  "duration", "banking\\s+(?:and|&)\\s+psu", "psu", "corporate", "treasury", "floater", "target\\s+maturity",
  "crisil\\s+ibx", "ultra\\s+short", "low\\s+duration",
]);

const internationalNames = wordPattern([
  "gold", "silver", "international", "global", "overseas", "nasdaq", "s&p\\s+500", "us\\s+equity", "us\\s+tech",
  "world", "emerging", "china", "japan", "europe", "hang\\s+seng", "fang\\+?", "nyse", "msci", "fof",
  "fund\\s+of\\s+funds?", "multi(?:-|\\s+)asset",
]);

const equityCategories = ["elss", "equity scheme", "arbitrage", "aggressive hybrid", "balanced advantage", "dynamic asset", "equity savings"];
const debtCategories = ["conservative hybrid", "debt scheme"];
const otherCategories = ["multi asset", "fof", "fund of funds", "gold", "silver", "overseas"];

function isTaxClass(key: string): key is TaxClass {
  return fundTaxClasses.some((taxClass) => taxClass.key === key);
}

export function taxClassOf(instrument: TaxedInstrument): TaxClass {
  const category = instrument.category ?? "";
  if (category.startsWith(taxCategoryPrefix)) {
    const key = category.slice(taxCategoryPrefix.length);
    if (isTaxClass(key)) return key;
  }
  if (instrument.kind === "crypto") return "crypto";
  if ((instrument.currency || "INR") !== "INR") return "foreign";
  if (instrument.kind === "stock") return "equity";
  const name = instrument.name ?? "";
  if (instrument.kind === "etf") {
    if (internationalNames.test(name)) return "listed_other";
    return debtNames.test(name) ? "debt" : "equity";
  }
  const amfi = (instrument.mf_category ?? "").toLowerCase();
  if (equityCategories.some((words) => amfi.includes(words))) return "equity";
  if (debtCategories.some((words) => amfi.includes(words))) return "debt";
  if (otherCategories.some((words) => amfi.includes(words))) return "other";
  if (debtNames.test(name)) return "debt";
  return internationalNames.test(name) ? "other" : "equity";
}
