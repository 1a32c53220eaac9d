// The catalog of the 19 asset types, in the order of the pickers. It is
// fixed at build time; nothing in it is stored.
import type { StoredData } from "../maths";
import type { AssetType, InstitutionField } from "./assetCatalogTypes";
import { epfType, npsType, ppfType, ssyType } from "./balanceAssetTypes";
import { bondType, fdType, rdType, savingsType, smallSavingType } from "./depositAssetTypes";
import { healthType, lifeType, termType } from "./insuranceAssetTypes";
import { loanType } from "./loanAssetType";
import { annuityType, apyType } from "./pensionAssetTypes";
import { goldType, otherAssetType, realEstateType, sgbType } from "./propertyAssetTypes";

export const assetCatalogList: readonly AssetType[] = [
  fdType,
  rdType,
  ppfType,
  epfType,
  npsType,
  ssyType,
  annuityType,
  apyType,
  smallSavingType,
  bondType,
  savingsType,
  realEstateType,
  goldType,
  sgbType,
  otherAssetType,
  termType,
  healthType,
  lifeType,
  loanType,
];

/** The types by key; an asset whose type is missing here is left out of every valuation. */
export const assetCatalog: Readonly<Record<string, AssetType>> = Object.fromEntries(assetCatalogList.map((type) => [type.type, type]));

export function assetTypeOf(type: string): AssetType | null {
  return Object.hasOwn(assetCatalog, type) ? assetCatalog[type] : null;
}

/** The institution field the type asks for with this data, or null when it asks for none. */
export function institutionField(type: string, data: StoredData): InstitutionField | null {
  const institution = assetTypeOf(type)?.institution;
  const field = typeof institution === "function" ? institution(data) : institution;
  return field || null;
}

/** True when a nominee is expected for the type (the nominee check counts it). */
export function hasNomineeFlag(type: string): boolean {
  return assetTypeOf(type)?.nominee === "flag";
}
