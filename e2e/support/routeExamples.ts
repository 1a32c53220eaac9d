// Real addresses for every route of the app's route table, on the demo
// family: a route with a parameter gets one page of each kind it lays out.
import type { DemoFamily } from "../../web/demo/demoFamily";
import { assetTypeOf } from "../../web/finance";
import type { PagePath } from "../../web/shell/pageRoutes";

/** One page of each asset type the family holds in a category: each type lays its page out its own way. */
function assetPaths(family: DemoFamily, category: string, prefix: string): string[] {
  const seen = new Set<string>();
  return Object.values(family.assets)
    .filter((asset) => (assetTypeOf(asset.type)?.category ?? "fixed") === category && !seen.has(asset.type) && seen.add(asset.type))
    .map((asset) => `${prefix}/${asset.id}`);
}

/** The addresses each route of the app is checked at, on the demo family. */
export const ROUTE_EXAMPLES: Record<PagePath, (family: DemoFamily) => string[]> = {
  "/": () => ["/"],
  "/investments": () => ["/investments"],
  "/investments/:key": (family) => {
    const seen = new Set<string>();
    return Object.values(family.instruments)
      .filter((holding) => !seen.has(holding.kind) && seen.add(holding.kind))
      .map((holding) => `/investments/${holding.id}-${holding.memberId}`);
  },
  "/fixed": () => ["/fixed"],
  "/fixed/:id": (family) => assetPaths(family, "fixed", "/fixed"),
  "/fixed/nps/:id": (family) => [`/fixed/nps/${family.assets.vikramNps.id}`],
  "/tax": () => ["/tax"],
  "/reports": () => ["/reports"],
  "/cashflow": () => ["/cashflow"],
  "/property": () => ["/property"],
  "/property/:id": (family) => assetPaths(family, "property", "/property"),
  "/insurance": () => ["/insurance"],
  "/insurance/:id": (family) => assetPaths(family, "insurance", "/insurance"),
  "/loans": () => ["/loans"],
  "/loans/:id": (family) => assetPaths(family, "loan", "/loans"),
  "/members": () => ["/members"],
  "/vault": () => ["/vault"],
  "/import": () => ["/import"],
  "/settings": () => ["/settings"],
};
