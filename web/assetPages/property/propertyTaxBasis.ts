// Which way a property's long-term gain is taxed, in the words of the
// property page: the indexation choice of 2024 belongs to resident owners.
import { newGainsRulesDate, type PropertyCapitalGain } from "../../finance";

/** The sentence under a long-term gain's tax lines; empty for a short-term gain. */
export function propertyTaxBasisText(gain: PropertyCapitalGain, resident: boolean): string {
  if (!gain.long) return "";
  if (gain.sellDate < newGainsRulesDate) return "Sold before 23 Jul 2024: 20% with indexation.";
  if (gain.buyDate >= newGainsRulesDate) return "Bought on or after 23 Jul 2024: 12.5% without indexation.";
  if (!resident) return "Bought before 23 Jul 2024, but only a resident owner may choose indexation: 12.5% without indexation.";
  return `Bought before 23 Jul 2024, so the lower of the two applies: ${gain.chosen === "indexed" ? "with indexation" : "12.5% flat"}.`;
}
