// Fund names as the registrars write them are long: "Alpha Flexi Cap Fund -
// Direct Plan - Growth". Screens show the part that tells funds apart.

const directPart = /\s*-\s*direct(?:\s+plan)?\b\s*-?\s*/i;
const growthTail = /\s*-?\s*growth(?:\s+option)?\s*$/i;

export function shortFundName(name: string): string {
  return name.replace(directPart, " · Direct ").replace(growthTail, "").replace(/\s+/g, " ").trim();
}
