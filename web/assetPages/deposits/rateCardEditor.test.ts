import { describe, expect, it } from "vitest";
import { CHANGED_ELSEWHERE, mergeSetting } from "../../data";
import { builtInBanks, mergeRateCards, type UserRateCard, userRateCardEntries } from "../../finance";
import { bankKeyOf, defaultEditorRows, type EditorForm, editorCard, withCard, withoutCard } from "./rateCardEditor";

describe("bankKeyOf", () => {
  it.each([
    ["Axis Bank Ltd.", "axis-bank-ltd"],
    ["  IDFC First Bank ", "idfc-first-bank"],
    ["***", ""],
  ])("%s", (name, key) => {
    expect(bankKeyOf(name)).toBe(key);
  });
});

const row = (from: string, to: string, rate: string) => ({ from, to, toExclusive: false, rate, special: "" });
const form: EditorForm = { bank: "", newBankName: "Axis Bank Ltd.", effective: "2026-12-01", scheme: "domestic", rows: [row("1y", "", "6.6")] };

describe("editorCard", () => {
  it("saves a new bank's card under its key, a blank 'to' meaning the 'from'", () => {
    expect(editorCard(form, "2026-12-15")).toEqual({
      bank: "axis-bank-ltd",
      bank_name: "Axis Bank Ltd.",
      scheme: "domestic",
      effective: "2026-12-01",
      effective_basis: "user",
      slabs: [{ from: "1y", to: "1y", rate: 6.6 }],
    });
  });

  it.each([
    [{ newBankName: " . " }, "Name the bank"],
    [{ effective: "" }, "Enter the date the card took effect"],
    [{ effective: "2027-01-01" }, "Enter the date the card took effect"],
    [{ rows: [row("", "", ""), row("1 year", "", "6")] }, "Row 2: write lengths like 1y, 15m, 2y1d or 400d"],
    [{ rows: [row("1y", "2y", "20.5")] }, "Row 1: enter the rate as a percentage, like 6.60"],
    [{ rows: [row("1y", "2y", "0")] }, "Row 1: enter the rate as a percentage, like 6.60"],
    [{ rows: [row("", "", "")] }, "Add at least one rate"],
    [{ rows: defaultEditorRows }, "Row 1: enter the rate as a percentage, like 6.60"],
    // A rate is a plain percentage: hexadecimal and exponents are not read as 7 % and 10 %.
    [{ rows: [row("1y", "2y", "0x7")] }, "Row 1: enter the rate as a percentage, like 6.60"],
    [{ rows: [row("1y", "2y", "1e1")] }, "Row 1: enter the rate as a percentage, like 6.60"],
    // A slab runs from a shorter length to a longer one.
    [{ rows: [row("2y", "1y", "7")] }, "Row 1: make “to” a longer length than “from”"],
    [{ rows: [row("0d", "0d", "7")] }, "Row 1: make “to” a longer length than “from”"],
    [{ rows: [row("0d", "", "7")] }, "Row 1: make “to” a longer length than “from”"],
    [{ rows: [row("400d", "1y", "7")] }, "Row 1: make “to” a longer length than “from”"],
    [{ rows: [{ ...row("1y", "1y", "7"), toExclusive: true }] }, "Row 1: make “to” a longer length than “from”"],
  ])("%j", (change, expected) => {
    expect(editorCard({ ...form, ...change }, "2026-12-15")).toBe(expected);
  });

  it.each([
    ["one length, included", row("444d", "", "7.25"), { from: "444d", to: "444d", rate: 7.25 }],
    ["the same reach written two ways", row("15m", "1y3m", "7"), { from: "15m", to: "1y3m", rate: 7 }],
    ["from 0 days", row("0d", "45d", "3.5%"), { from: "0d", to: "45d", rate: 3.5 }],
  ])("takes a slab that runs: %s", (_case, slab, expected) => {
    expect(editorCard({ ...form, rows: [slab] }, "2026-12-15")).toMatchObject({ slabs: [expected] });
  });

  it("takes a rate of 20 and skips empty rows", () => {
    const card = editorCard({ ...form, bank: "sbi", newBankName: null, rows: [row("", "", ""), row("2y", "3y", "20")] }, "2026-12-15");
    expect(card).toMatchObject({ bank: "sbi", slabs: [{ from: "2y", to: "3y", rate: 20 }] });
    expect(card).not.toHaveProperty("bank_name");
  });
});

describe("withCard and withoutCard", () => {
  const sbi = builtInBanks.find((bank) => bank.bank === "sbi")!;
  const builtIn = sbi.cards.find((card) => card.scheme === "domestic")!;
  const mine: UserRateCard = { bank: "sbi", scheme: "domestic", effective: builtIn.effective, effective_basis: "user", slabs: [{ from: "1y", to: "10y", rate: 9.99 }] };

  it("replaces a card of the same bank, scheme and date, and removing it brings the built-in card back", () => {
    const saved = withCard(withCard([], { ...mine, slabs: [] }), mine);
    expect(saved).toEqual([mine]);
    const merged = mergeRateCards(builtInBanks, saved).find((bank) => bank.bank === "sbi")!;
    expect(merged.cards.find((card) => card.effective === builtIn.effective && card.scheme === "domestic")?.slabs[0].rate).toBe(9.99);
    const restored = mergeRateCards(builtInBanks, withoutCard(saved, mine)).find((bank) => bank.bank === "sbi")!;
    expect(restored.cards.find((card) => card.effective === builtIn.effective && card.scheme === "domestic")?.slabs).toEqual(builtIn.slabs);
  });

  it("an edit that moves a card's date replaces the card it was edited from", () => {
    const other: UserRateCard = { ...mine, effective: "2020-01-01" };
    const moved: UserRateCard = { ...mine, effective: "2026-11-01" };
    expect(withCard([other, mine], moved, mine)).toEqual([other, moved]);
    // Moved onto the date of another card, it takes that card's place too.
    expect(withCard([other, mine], { ...mine, effective: other.effective }, mine)).toEqual([{ ...mine, effective: other.effective }]);
    // A new card replaces only one of its own date.
    expect(withCard([other, mine], moved)).toEqual([other, mine, moved]);
  });
});

describe("a card saved from a window that read the cards before another window's save", () => {
  const card = (bank: string, effective: string, rate: number): UserRateCard => ({ bank, scheme: "domestic", effective, effective_basis: "user", slabs: [{ from: "1y", to: "2y", rate }] });
  const sbi = card("sbi", "2025-01-01", 6.8);
  const hdfc = card("hdfc", "2025-02-01", 7.1);
  const axis = card("axis", "2025-03-01", 7.2);
  // Window A saved the HDFC card after window B read [sbi].
  const opened = JSON.stringify([sbi]);
  const stored = JSON.stringify([sbi, hdfc]);
  const saved = (change: (cards: UserRateCard[]) => UserRateCard[]) => mergeSetting(userRateCardEntries, stored, opened, JSON.stringify(change([sbi])));

  it.each([
    { case: "a new card joins A's", change: (cards: UserRateCard[]) => withCard(cards, axis), merged: [sbi, hdfc, axis] },
    { case: "a card edited in place keeps A's", change: (cards: UserRateCard[]) => withCard(cards, { ...sbi, slabs: [] }), merged: [{ ...sbi, slabs: [] }, hdfc] },
    { case: "a card moved to another date keeps A's", change: (cards: UserRateCard[]) => withCard(cards, { ...sbi, effective: "2024-12-01" }, sbi), merged: [hdfc, { ...sbi, effective: "2024-12-01" }] },
    { case: "a card removed keeps A's", change: (cards: UserRateCard[]) => withoutCard(cards, sbi), merged: [hdfc] },
  ])("$case", ({ change, merged }) => {
    expect(JSON.parse(saved(change)!)).toEqual(merged);
  });

  it("a card A saved is refused to B, whose copy is older", () => {
    expect(() => saved((cards) => withCard(cards, { ...hdfc, slabs: [] }))).toThrow(CHANGED_ELSEWHERE);
  });
});
