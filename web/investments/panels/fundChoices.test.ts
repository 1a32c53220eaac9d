import { expect, test } from "vitest";
import type { MfSchemeHit } from "../../market";
import { fundChoices, shareChoices } from "./fundChoices";

const scheme = (code: string, name: string): MfSchemeHit => ({ code, name, nav: null, nav_date: null, category: null, isin_growth: null });

test.each([
  ["UTI Nifty 50 Index Fund - Direct Plan - Growth Option", "UTI Nifty 50 Index Fund (Direct)"],
  ["HDFC Index Fund - DIRECT PLAN - GROWTH", "HDFC Index Fund (Direct)"],
  ["Axis Bluechip Fund - Regular Plan - Growth", "Axis Bluechip Fund - Regular Plan"],
  ["Quant Small Cap Fund - Growth - Direct", "Quant Small Cap Fund"],
  ["SBI Gold Fund - IDCW", "SBI Gold Fund - IDCW"],
])("fund %s is named %s", (name, label) => {
  expect(fundChoices([scheme("1", name)])).toEqual([{ kind: "mf", code: "1", label }]);
});

test("at most six funds are offered", () => {
  expect(fundChoices(Array.from({ length: 9 }, (_, i) => scheme(String(i), `Fund ${i}`)))).toHaveLength(6);
});

test("shares leave out the quote service's mutual funds and fall back to the symbol for a name", () => {
  expect(
    shareChoices([
      { symbol: "INFY.NS", name: "Infosys Limited", exchange: "NSI", kind: "EQUITY" },
      { symbol: "0P0000XVAA.BO", name: "Some Fund", exchange: "BSE", kind: "MUTUALFUND" },
      { symbol: "NIFTYBEES.NS", name: "", exchange: "NSI", kind: "ETF" },
    ]),
  ).toEqual([
    { kind: "symbol", symbol: "INFY.NS", label: "Infosys Limited" },
    { kind: "symbol", symbol: "NIFTYBEES.NS", label: "NIFTYBEES.NS" },
  ]);
});
