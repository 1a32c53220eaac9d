import { type AssetCategory, assetTypeOf, type Portfolio } from "../../finance";

export type SidebarCountKey = "investments" | AssetCategory;
export type SidebarCounts = Record<SidebarCountKey, number>;

/** Open positions, and open manual holdings by their asset type's category. */
export function sidebarCounts(portfolio: Portfolio | undefined): SidebarCounts {
  const counts: SidebarCounts = { investments: 0, fixed: 0, property: 0, insurance: 0, loan: 0 };
  if (!portfolio) return counts;
  counts.investments = portfolio.positions.filter((position) => !position.closed).length;
  for (const holding of portfolio.manual) {
    const category = assetTypeOf(holding.asset.type)?.category;
    if (category) counts[category] += 1;
  }
  return counts;
}
