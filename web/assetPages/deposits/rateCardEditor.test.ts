import { describe, expect, it } from "vitest";
import { builtInBanks, mergeRateCards, type UserRateCard } from "../../finance";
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
  ])("%j", (change, expected) => {
    expect(editorCard({ ...form, ...change }, "2026-12-15")).toBe(expected);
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
});
