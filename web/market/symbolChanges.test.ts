import { describe, expect, test } from "vitest";
import type { NseListing, NseSymbolChange } from "../data";
import { followSymbolChanges, nseCodeOf, symbolSwitchFor, tidyCompanyName } from "./symbolChanges";

test.each([
  { symbol: "abc.ns", code: "ABC" },
  { symbol: "M&M.NS", code: "M&M" },
  { symbol: "BAJAJ-AUTO.NS", code: "BAJAJ-AUTO" },
  { symbol: " abc_1.bo ", code: "ABC_1" },
  { symbol: "ABC.NSE", code: null },
  { symbol: "ABC", code: null },
  { symbol: "ABC.L", code: null },
  { symbol: ".NS", code: null },
  { symbol: "AB C.NS", code: null },
  { symbol: "ABC.NS.NS", code: null },
  { symbol: null, code: null },
])("nseCodeOf($symbol) is $code", ({ symbol, code }) => {
  expect(nseCodeOf(symbol)).toBe(code);
});

const change = (old: string, next: string, date: string | null = null, name = ""): NseSymbolChange => ({
  name,
  old,
  new: next,
  date,
});

describe("followSymbolChanges", () => {
  test.each([
    { why: "no change", changes: [], code: "P", date: null },
    {
      why: "a chain follows every link and keeps the last date",
      changes: [change("Q", "R", "2024-05-01"), change("P", "Q", "2023-01-01")],
      code: "R",
      date: "2024-05-01",
    },
    { why: "a loop stops before revisiting", changes: [change("P", "Q", "2023-01-01"), change("Q", "P", "2024-01-01")], code: "Q", date: "2023-01-01" },
    { why: "a self-loop through case stops at once", changes: [change("P", "p")], code: "P", date: null },
    {
      why: "a link dated before the one followed is not taken",
      changes: [change("P", "Q", "2024-01-01"), change("Q", "R", "2023-06-01")],
      code: "Q",
      date: "2024-01-01",
    },
    {
      why: "an undated link is taken and keeps the known date",
      changes: [change("P", "Q", "2024-01-01"), change("Q", "R")],
      code: "R",
      date: "2024-01-01",
    },
    {
      why: "the earliest of several changes wins, an undated one first",
      changes: [change("P", "LATE", "2024-01-01"), change("P", "EARLY", "2023-01-01"), change("P", "NONE")],
      code: "NONE",
      date: null,
    },
    {
      why: "ties keep list order",
      changes: [change("P", "FIRST", "2023-01-01"), change("P", "SECOND", "2023-01-01")],
      code: "FIRST",
      date: "2023-01-01",
    },
    { why: "codes of the list are matched without regard to case", changes: [change("p", "q", "2023-01-01")], code: "Q", date: "2023-01-01" },
  ])("$why", ({ changes, code, date }) => {
    expect(followSymbolChanges("P", changes)).toEqual({ code, date });
  });
});

const listing = (symbol: string, isin: string, name = `${symbol} Limited`): NseListing => ({ symbol, name, isin, listed: null });

describe("symbolSwitchFor", () => {
  const listings = [listing("NEWCO", "INE000000001", "New Co Limited"), listing("OTHER", "INE000000002")];
  test.each([
    {
      why: "an ISIN listed under a new code switches via isin without a change entry",
      instrument: { symbol: "OLDCO.NS", isin: "INE000000001" },
      changes: [],
      expected: { symbol: "NEWCO.NS", name: "New Co Limited", from: "OLDCO.NS", date: null, via: "isin" },
    },
    {
      why: "an ISIN switch takes the date of the change that leads to its code",
      instrument: { symbol: "OLDCO.NS", isin: "INE000000001" },
      changes: [change("OLDCO", "NEWCO", "2024-02-01")],
      expected: { symbol: "NEWCO.NS", name: "New Co Limited", from: "OLDCO.NS", date: "2024-02-01", via: "isin" },
    },
    {
      why: "an ISIN switch ignores the date of a chain that leads elsewhere",
      instrument: { symbol: "OLDCO.NS", isin: "INE000000001" },
      changes: [change("OLDCO", "ELSEWHERE", "2024-02-01")],
      expected: { symbol: "NEWCO.NS", name: "New Co Limited", from: "OLDCO.NS", date: null, via: "isin" },
    },
    {
      why: "a BSE holding whose code is listed on NSE moves to NSE",
      instrument: { symbol: "newco.bo", isin: "INE000000001" },
      changes: [],
      expected: { symbol: "NEWCO.NS", name: "New Co Limited", from: "newco.bo", date: null, via: "isin" },
    },
    { why: "an NSE holding already under its listed code stays", instrument: { symbol: "newco.ns", isin: "INE000000001" }, changes: [], expected: null },
    {
      why: "without a listed ISIN the change list is followed",
      instrument: { symbol: "OLD.NS", isin: "INE999999999" },
      changes: [change("OLD", "OTHER", "2024-03-01", "Other Limited")],
      expected: { symbol: "OTHER.NS", name: "OTHER Limited", from: "OLD.NS", date: "2024-03-01", via: "change" },
    },
    {
      why: "a change to a code the non-empty equity list lacks does not switch",
      instrument: { symbol: "OLD.NS", isin: null },
      changes: [change("OLD", "GONE", "2024-03-01")],
      expected: null,
    },
    { why: "no change and no listed ISIN: nothing", instrument: { symbol: "OLD.NS", isin: null }, changes: [], expected: null },
    { why: "a code of another exchange: nothing", instrument: { symbol: "OLD.L", isin: "INE000000001" }, changes: [], expected: null },
    { why: "no code: nothing", instrument: { symbol: null, isin: "INE000000001" }, changes: [], expected: null },
  ])("$why", ({ instrument, changes, expected }) => {
    expect(symbolSwitchFor(instrument, listings, changes)).toEqual(expected);
  });

  test.each([
    { why: "the change's name", changes: [change("OLD", "NEW", "2024-03-01", "New Name Ltd")], name: "New Name Ltd" },
    { why: "the code itself without a name", changes: [change("OLD", "NEW", "2024-03-01")], name: "NEW" },
  ])("with an empty equity list a change switches, named by $why", ({ changes, name }) => {
    expect(symbolSwitchFor({ symbol: "OLD.BO", isin: null }, [], changes)).toEqual({
      symbol: "NEW.NS",
      name,
      from: "OLD.BO",
      date: "2024-03-01",
      via: "change",
    });
  });
});

test.each([
  { name: "Tata Motors Limited", tidy: "Tata Motors Ltd" },
  { name: "Tata  Motors  Limited", tidy: "Tata Motors Ltd" },
  { name: "Alpha Limited  ", tidy: "Alpha Ltd" },
  { name: " Limited Liability Co", tidy: "Ltd Liability Co" },
  { name: "Limitedness Corp", tidy: "Limitedness Corp" },
  { name: "Alpha limited", tidy: "Alpha limited" },
  { name: "Alpha (Limited)", tidy: "Alpha (Ltd)" },
])("tidyCompanyName($name) is $tidy", ({ name, tidy }) => {
  expect(tidyCompanyName(name)).toBe(tidy);
});
