import { describe, expect, test } from "vitest";
import { matchAmfiScheme, parseSchemeName, schemeBaseWords } from "./schemeName";

describe("parseSchemeName", () => {
  test.each([
    ["Axis Bluechip Fund - Direct Plan - Growth", { base: "axis bluechip", plan: "direct", option: "growth" }],
    ["HDFC Top 100 Fund - Regular Plan - IDCW Reinvestment", { base: "hdfc top 100", plan: "regular", option: "idcw-reinvest" }],
    ["SBI Small Cap Fund Direct Dividend Payout", { base: "sbi small cap", plan: "direct", option: "idcw-payout" }],
    ["Kotak Flexicap - Income Distribution cum Capital Withdrawal", { base: "kotak flexicap", plan: "regular", option: "idcw" }],
    ["Parag Parikh Flexi Cap (formerly Long Term Equity) Direct", { base: "parag parikh flexi cap", plan: "direct", option: null }],
    ["ICICI Pru Income Fund", { base: "icici pru", plan: "regular", option: null }],
    ["", { base: "", plan: "regular", option: null }],
  ])("%s", (name, parsed) => {
    expect(parseSchemeName(name)).toEqual(parsed);
  });

  test("schemeBaseWords", () => {
    expect(schemeBaseWords("Axis Bluechip Fund - Direct Plan - Growth")).toEqual(["axis", "bluechip"]);
    expect(schemeBaseWords("Parag Parikh Flexi Cap Direct", 3)).toEqual(["parag", "parikh", "flexi"]);
    expect(schemeBaseWords("Direct Plan Growth")).toEqual([]);
  });
});

describe("matchAmfiScheme", () => {
  const schemes = [
    { code: "101", name: "Axis Bluechip Fund - Direct Plan - Growth" },
    { code: "102", name: "Axis Bluechip Fund - Direct Plan - IDCW" },
    { code: "103", name: "Axis Bluechip Fund - Regular Plan - Growth" },
  ];

  test.each([
    ["axis bluechip direct growth", "101"],
    ["AXIS BLUECHIP FUND DIRECT IDCW PAYOUT", "102"], // idcw-payout fits idcw
    ["Axis Bluechip Regular", "103"], // only one regular candidate
    ["Axis Bluechip Direct", null], // growth and idcw both fit a name without an option
    ["Axis Midcap Direct Growth", null],
    ["Direct Growth", null],
  ])("%s", (name, code) => {
    expect(matchAmfiScheme(name, schemes)).toBe(code);
  });

  test("reinvest and payout are not compatible with each other", () => {
    const idcw = [{ code: 7, name: "X Fund Direct IDCW Reinvestment" }];
    expect(matchAmfiScheme("X Fund Direct IDCW Payout", idcw)).toBeNull();
    expect(matchAmfiScheme("X Fund Direct IDCW", idcw)).toBe(7);
  });
});
