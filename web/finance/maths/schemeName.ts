// Matching a mutual fund's name (as a statement or a person writes it)
// against the scheme list: the same base words, plan and a compatible option.

export const schemeNameStopwords = [
  "direct", "regular", "growth", "idcw", "dividend", "payout", "reinvestment", "reinvest", "income",
  "distribution", "cum", "capital", "withdrawal", "plan", "option", "fund", "scheme", "the", "of", "and",
] as const;

const stopwords = new Set<string>(schemeNameStopwords);

export type SchemeOption = "idcw-reinvest" | "idcw-payout" | "idcw" | "growth";
export type SchemeName = { base: string; plan: "direct" | "regular"; option: SchemeOption | null };

function schemeWords(name: string): string[] {
  return String(name ?? "")
    .toLowerCase()
    .replace(/\([^)]*\)/g, " ")
    .replace(/[^a-z0-9]+/g, " ")
    .trim()
    .split(" ")
    .filter((word) => word !== "");
}

export function parseSchemeName(name: string): SchemeName {
  const words = schemeWords(name);
  const has = (word: string) => words.includes(word);
  let option: SchemeOption | null = null;
  if (has("idcw") || has("dividend") || (has("income") && has("distribution"))) {
    option = has("reinvestment") || has("reinvest") ? "idcw-reinvest" : has("payout") ? "idcw-payout" : "idcw";
  } else if (has("growth")) {
    option = "growth";
  }
  return {
    base: words.filter((word) => !stopwords.has(word)).join(" "),
    plan: has("direct") ? "direct" : "regular",
    option,
  };
}

/** The first n words of the name's base, for text searches over the scheme list. */
export function schemeBaseWords(name: string, n = 2): string[] {
  const base = parseSchemeName(name).base;
  return base ? base.split(" ").slice(0, n) : [];
}

function optionsCompatible(a: SchemeOption | null, b: SchemeOption | null): boolean {
  if (a === null || b === null || a === b) return true;
  return (a === "idcw" && b.startsWith("idcw")) || (b === "idcw" && a.startsWith("idcw"));
}

/** The code of the one scheme that matches the name; null with none or several. */
export function matchAmfiScheme<Code>(name: string, schemes: { code: Code; name: string }[]): Code | null {
  const wanted = parseSchemeName(name);
  if (!wanted.base) return null;
  const matches = schemes.filter((scheme) => {
    const candidate = parseSchemeName(scheme.name);
    return candidate.base === wanted.base && candidate.plan === wanted.plan && optionsCompatible(candidate.option, wanted.option);
  });
  return matches.length === 1 ? matches[0].code : null;
}
