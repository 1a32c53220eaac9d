import { expect, test } from "vitest";
import { taxClassOf, type TaxedInstrument } from "./taxClass";

test.each<[string, TaxedInstrument, string]>([
  ["the user's override wins", { kind: "mf", name: "Liquid Fund", category: "tax:equity" }, "equity"],
  ["an unknown override is ignored", { kind: "mf", name: "Liquid Fund", category: "tax:bonds" }, "debt"],
  ["crypto before currency", { kind: "crypto", name: "Bitcoin", currency: "USD" }, "crypto"],
  ["foreign shares", { kind: "stock", name: "Apple Inc", currency: "USD" }, "foreign"],
  ["listed shares", { kind: "stock", name: "Gold Finance Ltd" }, "equity"],
  ["gold ETF", { kind: "etf", name: "Nippon India ETF Gold BeES" }, "listed_other"],
  ["international ETF", { kind: "etf", name: "Motilal Oswal NASDAQ 100 ETF" }, "listed_other"],
  ["FANG+ ETF", { kind: "etf", name: "Mirae Asset NYSE FANG+ ETF" }, "listed_other"],
  ["S&P 500 ETF", { kind: "etf", name: "Motilal Oswal S&P 500 Index ETF" }, "listed_other"],
  ["debt ETF", { kind: "etf", name: "Bharat Bond ETF April 2030" }, "debt"],
  ["gilt ETF", { kind: "etf", name: "Nippon India ETF Nifty 5 yr Benchmark G-Sec" }, "debt"],
  ["equity ETF", { kind: "etf", name: "Nippon India ETF Nifty BeES" }, "equity"],
  ["ELSS by category", { kind: "mf", name: "Axis Long Term", mf_category: "Equity Scheme - ELSS" }, "equity"],
  ["arbitrage by category", { kind: "mf", name: "Kotak Arbitrage Fund", mf_category: "Hybrid Scheme - Arbitrage Fund" }, "equity"],
  ["conservative hybrid", { kind: "mf", name: "X", mf_category: "Hybrid Scheme - Conservative Hybrid Fund" }, "debt"],
  ["debt scheme", { kind: "mf", name: "X", mf_category: "Debt Scheme - Corporate Bond Fund" }, "debt"],
  ["multi asset", { kind: "mf", name: "X", mf_category: "Hybrid Scheme - Multi Asset Allocation" }, "other"],
  ["overseas FoF", { kind: "mf", name: "X", mf_category: "Other Scheme - FoF Overseas" }, "other"],
  ["index fund by name: debt", { kind: "mf", name: "Nippon India Nifty SDL Plus G-Sec Jun 2028", mf_category: "Other Scheme - Index Funds" }, "debt"],
  ["by name: banking & PSU", { kind: "mf", name: "Axis Banking & PSU Debt" }, "debt"],
  ["by name: international", { kind: "mf", name: "Parag Parikh Global Fund of Funds" }, "other"],
  ["by name: words only", { kind: "mf", name: "Incomeplus Goldilocks Equity Fund" }, "equity"],
  ["by name: equity", { kind: "mf", name: "Parag Parikh Flexi Cap Fund" }, "equity"],
])("%s", (_, instrument, expected) => expect(taxClassOf(instrument)).toBe(expected));
