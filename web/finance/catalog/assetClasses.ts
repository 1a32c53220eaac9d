import type { AssetClassKey } from "./assetCatalogTypes";

/** The allocation buckets in display order; market holdings fill the first three. */
export const assetClasses: { key: AssetClassKey; label: string }[] = [
  { key: "stocks", label: "Stocks & ETFs" },
  { key: "mf_equity", label: "Equity funds" },
  { key: "mf_debt", label: "Debt & hybrid funds" },
  { key: "retirement", label: "EPF · PPF · NPS" },
  { key: "fixed", label: "FDs & bonds" },
  { key: "real_estate", label: "Real estate" },
  { key: "gold", label: "Gold" },
  { key: "cash", label: "Cash & savings" },
  { key: "insurance", label: "Insurance value" },
  { key: "other", label: "Other" },
];
