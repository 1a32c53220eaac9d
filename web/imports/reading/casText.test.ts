import { describe, expect, test } from "vitest";
import { casInvestor, casPeriod, casSchemeName, casTxnType } from "./casText";

describe("casTxnType", () => {
  test.each([
    ["Transmission - Out (To ASHA RAO)", -10, "transmission_out"],
    ["Transmission - In (From LATE RAVI RAO)", 10, "transmission_in"],
    ["Switch Out - Merger", -10, "merger_out"],
    ["Switch In - Merger", 10, "merger_in"],
    ["Units merged from Kestrel Large Cap Fund", 10, "merger_in"],
    ["Switch In - From Emerging Fund", 10, "switch_in"],
    ["Switch In - From Liquid Fund", 10, "switch_in"],
    ["Switch Out - To Equity Fund", -10, "switch_out"],
    ["Switch-In", 0, "switch_out"],
    ["IDCW Reinvestment", 3, "dividend_reinvest"],
    ["Bonus Units Allotted", 5, "bonus"],
    ["Redemption", -5, "sell"],
    ["Redeem via app", 5, "sell"],
    ["Purchase", -1, "sell"],
    ["Purchase - Systematic Investment", 5, "sip"],
    ["SIP Purchase Instalment 3/60", 5, "sip"],
    ["Purchase", 5, "buy"],
    ["Purchase - Systematic Investment - Reversal", -47.619, "reversal"],
    ["Redemption - Reversal", 100, "reversal"],
    ["Switch Out - Reversed", 10, "reversal"],
    ["Purchase - Rejected", 0, "rejected"],
    ["Purchase", 0, "rejected"],
    ["*** Stamp Duty ***", 0, "rejected"],
  ])("%s with %d units is %s", (description, units, type) => {
    expect(casTxnType(description, units)).toBe(type);
  });
});

describe("casSchemeName", () => {
  test.each([
    [
      "B205RG-Axis Bluechip Fund - Direct Growth (Non-Demat) - ISIN: INF846K01DP8 Registrar : KFINTECH",
      "Axis Bluechip Fund - Direct Growth",
    ],
    ["HDFC Flexi Cap Fund - Regular Plan (Advisor: ARN-0155) (Demat) ISIN : INF179K01608", "HDFC Flexi Cap Fund - Regular Plan"],
    ["Parag Parikh   Flexi Cap Fund - Direct Plan -", "Parag Parikh Flexi Cap Fund - Direct Plan"],
    ["lowercase-code fund ISIN:INF000000001", "lowercase-code fund"],
  ])("%s", (line, name) => {
    expect(casSchemeName(line)).toBe(name);
  });
});

describe("casInvestor", () => {
  test.each([
    {
      label: "name after the e-mail line, PAN anywhere",
      lines: ["Consolidated Account Statement", "Email Id : asha.rao@example.in", "", "ASHA RAO", "12 MG Road", "Folio No: 123 PAN: ABCDE1234F"],
      investor: { name: "ASHA RAO", pan: "ABCDE1234F", email: "asha.rao@example.in" },
    },
    {
      label: "a mixed-case line is no name; the folio fallback takes the line after the folio",
      lines: ["Email Id: a@b.in", "Asha Rao", "x", "y", "z", "Folio No : 99", "RAVI K. D'SOUZA"],
      investor: { name: "RAVI K. D'SOUZA", pan: null, email: "a@b.in" },
    },
    {
      label: "no e-mail: the name comes from the folio only",
      lines: ["ASHA RAO", "Folio No: 1", "AB"],
      investor: { name: null, pan: null, email: null },
    },
    {
      label: "a word without an at sign is no e-mail",
      lines: ["Email Id : not-given", "ASHA RAO"],
      investor: { name: null, pan: null, email: null },
    },
    {
      label: "a lower-case PAN is not a PAN",
      lines: ["PAN: abcde1234f", "PAN : ZZZZZ9999Z"],
      investor: { name: null, pan: "ZZZZZ9999Z", email: null },
    },
  ])("$label", ({ lines, investor }) => {
    expect(casInvestor(lines)).toEqual(investor);
  });

  test("the e-mail and name are looked for in the first 60 lines only", () => {
    const lines = [...Array.from({ length: 60 }, () => "filler"), "Email Id: late@b.in", "ASHA RAO"];
    expect(casInvestor(lines)).toEqual({ name: null, pan: null, email: null });
  });
});

describe("casPeriod", () => {
  test.each([
    [["Statement for the period 01-Apr-2023 To 31-Mar-2024"], { from: "2023-04-01", to: "2024-03-31" }],
    [["01-jan-2024 to 31-JAN-2024"], { from: "2024-01-01", to: "2024-01-31" }],
    [["Period: 01-Feb-2024 - 29-Feb-2024"], { from: "2024-02-01", to: "2024-02-29" }],
    [["01-Feb-2023 - 29-Feb-2023"], { from: "2023-02-01", to: null }],
    [["01-Feb-2024 until 29-Feb-2024"], { from: null, to: null }],
    [[...Array.from({ length: 40 }, () => ""), "01-Apr-2023 To 31-Mar-2024"], { from: null, to: null }],
  ])("%j", (lines, period) => {
    expect(casPeriod(lines)).toEqual(period);
  });
});
