import { expect, test } from "vitest";
import { instrumentBucket } from "./instrumentBucket";

test.each([
  { kind: "stock", name: "ABC Ltd", category: null, mf_category: null, bucket: "stocks" },
  { kind: "etf", name: "Gilt ETF", category: null, mf_category: null, bucket: "stocks" },
  { kind: "crypto", name: "Bitcoin", category: null, mf_category: null, bucket: "stocks" },
  { kind: "mf", name: "Alpha Flexi Cap", category: null, mf_category: "Equity Scheme - Flexi Cap Fund", bucket: "mf_equity" },
  { kind: "mf", name: "Alpha Tax Saver", category: null, mf_category: "ELSS", bucket: "mf_equity" },
  { kind: "mf", name: "Alpha Nifty 50 Index Fund", category: null, mf_category: "Other Scheme - Index Funds", bucket: "mf_equity" },
  { kind: "mf", name: "Alpha Gilt Index Fund", category: null, mf_category: "Other Scheme - Index Funds", bucket: "mf_debt" },
  { kind: "mf", name: "Alpha Global FoF", category: null, mf_category: "Other Scheme - FoF Overseas", bucket: "mf_equity" },
  { kind: "mf", name: "Alpha Banking & PSU Fund", category: null, mf_category: "Debt Scheme - Banking and PSU", bucket: "mf_debt" },
  { kind: "mf", name: "Alpha Balanced Advantage", category: null, mf_category: "Hybrid Scheme - Dynamic", bucket: "mf_debt" },
  { kind: "mf", name: "Alpha Retirement Fund", category: null, mf_category: "Solution Oriented Scheme", bucket: "mf_debt" },
  { kind: "mf", name: "Alpha Banking and PSU Fund", category: null, mf_category: null, bucket: "mf_debt" },
  { kind: "mf", name: "Alpha Corporate Bond Fund", category: "", mf_category: null, bucket: "mf_debt" },
  { kind: "mf", name: "Alpha Focused Fund", category: "Debt", mf_category: null, bucket: "mf_debt" },
  { kind: "mf", name: "Alpha Focused Fund", category: null, mf_category: null, bucket: "mf_equity" },
] as const)("$kind $name ($mf_category / $category) → $bucket", ({ bucket, ...instrument }) => {
  expect(instrumentBucket(instrument)).toBe(bucket);
});
