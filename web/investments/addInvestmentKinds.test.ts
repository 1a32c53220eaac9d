import { expect, test } from "vitest";
import type { SearchHit } from "../data";
import { fundResults, marketResults } from "./addInvestmentKinds";

const hits: SearchHit[] = [
  { symbol: "HDFCBANK.NS", name: "HDFC Bank Limited", exchange: "NSE", kind: "EQUITY" },
  { symbol: "NIFTYBEES.BO", name: "", exchange: "BSE", kind: "ETF" },
  { symbol: "AAPL", name: "Apple Inc.", exchange: "NASDAQ", kind: "EQUITY" },
  { symbol: "VFIAX", name: "Vanguard 500 Index Admiral", exchange: "NAS", kind: "MUTUALFUND" },
  { symbol: "BTC-INR", name: "Bitcoin INR", exchange: "CCC", kind: "CRYPTOCURRENCY" },
  { symbol: "BTC-USD", name: "Bitcoin USD", exchange: "CCC", kind: "CRYPTOCURRENCY" },
];

test.each([
  { kind: "in", symbols: ["HDFCBANK.NS", "NIFTYBEES.BO"] },
  { kind: "intl", symbols: ["AAPL", "BTC-INR", "BTC-USD"] },
  { kind: "crypto", symbols: ["BTC-INR", "BTC-USD"] },
] as const)("a $kind search keeps $symbols", ({ kind, symbols }) => {
  expect(marketResults(kind, hits).map((result) => result.symbol)).toEqual(symbols);
});

test("market results carry kind, name, currency and country", () => {
  expect(marketResults("in", hits)[1]).toMatchObject({ kind: "etf", name: "NIFTYBEES.BO", currency: "INR", country: "IN", exchange: "BSE" });
  const [inRupees, inDollars] = marketResults("crypto", hits);
  expect(inRupees).toMatchObject({ kind: "crypto", currency: "INR", country: "US" });
  expect(inDollars).toMatchObject({ currency: "USD" });
  expect(marketResults("intl", hits)[0]).toMatchObject({ kind: "stock", currency: "USD", country: "US" });
});

test("a scheme is a fund in rupees with its code, growth ISIN and NAV", () => {
  const [fund] = fundResults([{ code: "120503", name: "Alpha Flexi Cap", nav: 87.5, nav_date: "2026-06-01", category: null, isin_growth: "INF1" }]);
  expect(fund).toEqual({ kind: "mf", name: "Alpha Flexi Cap", isin: "INF1", amfiCode: "120503", symbol: null, exchange: null, currency: "INR", country: "IN", price: 87.5 });
});
