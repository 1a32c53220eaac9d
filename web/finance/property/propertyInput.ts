// The property engine's input, built from a property asset's data and its
// loaded parts (entries, valuations, linked loans and rents).
import { isFilled, type StoredData, storedDate, storedText, toNumber } from "../maths";
import type { PropertyParts } from "./propertyParts";
import type { PropertyInput } from "./propertyTypes";

/** The family's share as a fraction: all of it unless a readable percent is stored. */
function shareOf(ownershipPct: unknown): number {
  if (typeof ownershipPct === "number") return Number.isFinite(ownershipPct) ? ownershipPct / 100 : 1;
  const text = isFilled(ownershipPct) ? String(ownershipPct).replace(/,/g, "").trim() : "";
  return text !== "" && Number.isFinite(Number(text)) ? Number(text) / 100 : 1;
}

export function propertyInput(data: StoredData, parts: PropertyParts): PropertyInput {
  return {
    share: shareOf(data.ownership_pct),
    entries: parts.entries,
    values: parts.values,
    loans: parts.loans.map((loan) => loan.data),
    rents: parts.rents,
    kind: storedText(data.kind),
    use: storedText(data.use),
    completedOn: storedDate(data.completed_on) || null,
    fmv2001: isFilled(data.fmv_2001) ? toNumber(data.fmv_2001) : null,
  };
}
