// The four pages that list manual assets, and the path of each asset's page.
import { assetTypeOf } from "./assetCatalog";
import type { AssetCategory } from "./assetCatalogTypes";

export const categoryTitles: Record<AssetCategory, { title: string; blurb: string }> = {
  fixed: { title: "Fixed income", blurb: "FDs, RDs, PPF, EPF, NPS, post office schemes, bonds and bank balances." },
  property: { title: "Property & gold", blurb: "Homes, land, jewellery, coins and Sovereign Gold Bonds." },
  insurance: {
    title: "Insurance",
    blurb:
      "Term, health and savings policies. Savings policies count in your net worth at their surrender value; cover amounts are shown separately and don't.",
  },
  loan: { title: "Loans", blurb: "Home, car and personal loans. Outstanding balances reduce your net worth." },
};

const paths: Record<AssetCategory, string> = { fixed: "/fixed", property: "/property", insurance: "/insurance", loan: "/loans" };

export const categoryPages: Record<AssetCategory, { path: string; label: string }> = Object.fromEntries(
  (Object.keys(paths) as AssetCategory[]).map((category) => [category, { path: paths[category], label: categoryTitles[category].title }]),
) as Record<AssetCategory, { path: string; label: string }>;

/** "<category page>/<asset id>"; an unknown type is listed with fixed income. */
export function assetPagePath(item: { asset: { id: number; type: string } }): string {
  const category = assetTypeOf(item.asset.type)?.category ?? "fixed";
  return `${categoryPages[category].path}/${item.asset.id}`;
}
