// The asset classes kept out of growth, named as a sentence reads them.
import { type AssetClassKey, assetClasses } from "../finance";

export function excludedLabels(excluded: readonly AssetClassKey[]): string {
  return assetClasses
    .filter((entry) => excluded.includes(entry.key))
    .map((entry) => entry.label.toLowerCase())
    .join(", ");
}
