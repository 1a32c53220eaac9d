// The page that lists each asset class's holdings.
import type { AssetClassKey } from "../finance";

const pages: Record<AssetClassKey, string> = {
  stocks: "/investments",
  mf_equity: "/investments",
  mf_debt: "/investments",
  retirement: "/fixed",
  fixed: "/fixed",
  cash: "/fixed",
  real_estate: "/property",
  gold: "/property",
  other: "/property",
  insurance: "/insurance",
};

export function classPage(key: AssetClassKey): string {
  return pages[key];
}
