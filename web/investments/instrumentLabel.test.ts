import { expect, test } from "vitest";
import { instrument } from "../finance/portfolio/testing/portfolioData";
import { fundCategoryLabel, instrumentCode, instrumentLabel } from "./instrumentLabel";

test.each([
  { name: "a fund's scheme prefix and Fund suffix cut", fields: { kind: "mf", mf_category: "Equity Scheme - Flexi Cap Fund" }, label: "Mutual fund · Flexi Cap" },
  { name: "Funds suffix, any case", fields: { kind: "mf", mf_category: "debt scheme-Banking and PSU FUNDS" }, label: "Mutual fund · Banking and PSU" },
  { name: "the category when AMFI's is missing", fields: { kind: "mf", category: "Index Funds" }, label: "Mutual fund · Index" },
  { name: "a fund without a category", fields: { kind: "mf" }, label: "Mutual fund" },
  { name: "an ETF by kind", fields: { kind: "etf", symbol: "GOLDIETF.NS" }, label: "ETF · NSE" },
  { name: "BeES in the name is an ETF", fields: { kind: "stock", name: "Nippon India Nifty BeES", symbol: "NIFTYBEES.BO" }, label: "ETF · BSE" },
  { name: "ETF inside a word is not", fields: { kind: "stock", name: "Metfin Ltd", symbol: "METFIN.NS" }, label: "Share · NSE" },
  { name: "the exchange stored wins", fields: { kind: "stock", symbol: "INFY.NS", exchange: "NSI" }, label: "Share · NSI" },
  { name: "another suffix as it is", fields: { kind: "stock", symbol: "VOD.L", currency: "GBP" }, label: "Share · L" },
  { name: "a dollar share without suffix", fields: { kind: "stock", symbol: "AAPL", currency: "USD" }, label: "Share · US" },
  { name: "crypto", fields: { kind: "crypto", symbol: "BTC-INR" }, label: "Crypto" },
] as const)("$name", ({ fields, label }) => {
  expect(instrumentLabel(instrument(1, fields))).toBe(label);
});

test("a category without the scheme part stays", () => {
  expect(fundCategoryLabel("Flexi Cap")).toBe("Flexi Cap");
});

test.each([
  { fields: { kind: "mf", isin: "INF1" }, folio: "99/1", code: "Folio 99/1" },
  { fields: { kind: "mf", isin: "INF1" }, folio: null, code: "INF1" },
  { fields: { kind: "stock", symbol: "INFY.NS", isin: "INE1" }, folio: "demat", code: "INFY" },
  { fields: { kind: "stock", symbol: null, isin: "INE1" }, folio: null, code: "INE1" },
] as const)("the code under $fields.kind with folio $folio is $code", ({ fields, folio, code }) => {
  expect(instrumentCode(instrument(1, fields), folio)).toBe(code);
});
