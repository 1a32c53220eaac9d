import { describe, expect, it } from "vitest";
import { type Bank, fdTerms } from "../../finance";
import { beatsMeaningfully, namesText, rateCheckOf, rateCheckSummary } from "./rateCheck";

describe("beatsMeaningfully", () => {
  it.each([
    [1_000_002, 1_000_000, false],
    [1_001_001, 1_000_000, true],
    [101.5, 100, true],
    [100.9, 100, false],
  ])("%d against %d", (value, actual, expected) => {
    expect(beatsMeaningfully(value, actual)).toBe(expected);
  });
});

describe("namesText", () => {
  it.each([
    [[], ""],
    [["SBI"], "SBI"],
    [["HDFC Bank", "SBI"], "HDFC Bank and SBI"],
    [["HDFC Bank", "Kotak", "SBI"], "HDFC Bank, Kotak and SBI"],
  ])("%j", (names, expected) => {
    expect(namesText(names)).toBe(expected);
  });
});

const card = (effective: string, rate: number, seen?: string) => ({
  scheme: "domestic" as const,
  effective,
  effective_basis: "user",
  seen_until: seen,
  slabs: [
    { from: "1y", to: "2y", to_exclusive: true, rate },
    { from: "2y", to: "5y", rate: rate + 0.5 },
  ],
});
const bank: Bank = { bank: "axis", name: "Axis Bank", aliases: [], cards: [card("2023-01-01", 7), card("2026-11-01", 6.6)] };
const other: Bank = { bank: "other", name: "Other Bank", aliases: [], cards: [card("2023-01-01", 7.2)] };
const deposit = { principal: 100_000, rate: 7, start: "2024-01-10", maturity: "2025-01-10", compounding: "quarterly", tds_from: "savings" };

describe("rateCheckSummary", () => {
  it("says where renewal pays most, how the past terms did and what rolling would have made", () => {
    const terms = fdTerms(deposit, "2026-12-15");
    const lines = rateCheckSummary(rateCheckOf(terms, false, bank, "domestic", [bank, other], "quarterly", "2026-12-15"), bank, "2026-12-15");
    expect(lines.map((line) => line.label)).toEqual(["Renewing now", "Past terms", "Whole holding"]);
    expect(lines[0]).toMatchObject({ lead: "2 years at 7.10%", text: " pays the most at Axis Bank; Other Bank pays 7.70% for the same length." });
    expect(lines[1].text).toMatch(/^0 of 1 took the best rate on offer\. · Term 1 at 7\.00%: .+ paid 7\.50%$/);
    expect(lines[2].text).toMatch(/^Rolling 2 years? FDs would have made ₹[\d,]+ more by 15 Dec 2026\.$|^Your terms did as well/);
  });

  it("ends the renewal line once when the bank's name ends with a full stop", () => {
    const ltd = { ...bank, name: "Axis Bank Ltd." };
    const lines = rateCheckSummary(rateCheckOf(fdTerms(deposit, "2026-12-15"), false, ltd, "domestic", [ltd], "quarterly", "2026-12-15"), ltd, "2026-12-15");
    expect(lines[0].text).toBe(" pays the most at Axis Bank Ltd.");
  });

  it("leaves out the renewal of a closed deposit and warns of a card not seen for 120 days", () => {
    const closed = { ...deposit, closed: { date: "2025-01-10", amount: 107_000 } };
    const closedLines = rateCheckSummary(rateCheckOf(fdTerms(closed, "2026-12-15"), true, bank, "domestic", [bank], "quarterly", "2026-12-15"), bank, "2026-12-15");
    expect(closedLines.map((line) => line.label)).not.toContain("Renewing now");
    const oldBank: Bank = { ...bank, cards: [card("2023-01-01", 7)] };
    const lines = rateCheckSummary(rateCheckOf(fdTerms(deposit, "2026-12-15"), false, oldBank, "domestic", [oldBank], "quarterly", "2026-12-15"), oldBank, "2026-12-15");
    expect(lines[0].warning).toBe(" Card last checked 1 Jan 2023.");
  });

  it("counts a term at the card's rate as the best on offer", () => {
    const flat: Bank = { ...bank, cards: [{ ...card("2023-01-01", 7), slabs: [{ from: "1y", to: "10y", rate: 7 }] }] };
    const lines = rateCheckSummary(rateCheckOf(fdTerms({ ...deposit, rate: 6.96 }, "2026-12-15"), false, flat, "domestic", [flat], "quarterly", "2026-12-15"), flat, "2026-12-15");
    expect(lines.find((line) => line.label === "Past terms")?.text).toBe("The term took the best rate on offer that day.");
  });
});
