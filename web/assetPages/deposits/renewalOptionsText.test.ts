import { describe, expect, it } from "vitest";
import { type Bank, type RateCard, type RateSlab, renewalAdvice } from "../../finance";
import { renewalOptionsText } from "./renewalOptionsText";

const slab = (from: string, to: string, rate: number, extra: Partial<RateSlab> = {}): RateSlab => ({ from, to, rate, to_exclusive: true, ...extra });
const card = (effective: string, slabs: RateSlab[], extra: Partial<RateCard> = {}): RateCard => ({ scheme: "domestic", effective, effective_basis: "user", slabs, ...extra });

const axisSlabs = [slab("7d", "1y", 5), slab("1y", "2y", 6.6), slab("2y", "3y", 7.1), slab("3y", "5y", 7, { to_exclusive: false })];
const axis: Bank = { bank: "axis", name: "Axis Bank", aliases: [], cards: [card("2026-11-01", axisSlabs)] };
const kotak: Bank = { bank: "kotak", name: "Kotak Mahindra Bank", aliases: [], cards: [card("2026-10-01", [slab("1y", "5y", 7.3, { to_exclusive: false })])] };
const sbi: Bank = { bank: "sbi", name: "State Bank of India", aliases: [], cards: [card("2026-10-01", [slab("1y", "5y", 6.8, { to_exclusive: false })])] };
const today = "2026-12-15";

const textOn = (date: string, bank: Bank, banks: Bank[], matured = date === today) =>
  renewalOptionsText(renewalAdvice(date, 1_00_000, bank, "domestic", banks)!, bank, "domestic", matured, today);

describe("renewalOptionsText", () => {
  it("names the best length, its break-even against a year, the bank paying more and every length", () => {
    const text = textOn(today, axis, [axis, kotak, sbi]);
    expect(text.heading).toBe("Renewing now");
    expect(text.best?.lead).toBe("2 years at 7.10%");
    // (1.01775² ÷ 1.0165 − 1) × 4 is 7.60 % over a plain year; 2028's extra day stretches the year to 366/365 of one.
    expect(text.best?.text).toBe(
      " pays the most on Axis Bank's domestic card: about ₹1.15\u00a0L on 15 Dec 2028 from ₹1.00\u00a0L." +
        " A 1-year FD at 6.60% only comes out ahead if 1-year rates are above 7.58% when it matures in Dec 2027." +
        " Kotak Mahindra Bank pays 7.30% for the same length.",
    );
    expect(text.byLength).toEqual([
      { text: "1 year 6.60%", best: false },
      { text: "2 years 7.10%", best: true },
      { text: "3 years 7.00%", best: false },
    ]);
    expect(text.otherBanks).toBe("Other banks for 2 years: Kotak Mahindra Bank 7.30% · State Bank of India 6.80%");
    expect(text.cardNote).toBeNull();
  });

  it("leaves out the break-even when a year pays the most, and names a special scheme", () => {
    const special: Bank = { ...axis, cards: [card("2026-11-01", [slab("1y", "444d", 7.4, { special: "Amrit Vrishti" }), slab("444d", "3y", 7)])] };
    const text = textOn(today, special, [special]);
    expect(text.best).toEqual({ lead: "1 year at 7.40%", text: " pays the most on Axis Bank's domestic card (Amrit Vrishti): about ₹1.08\u00a0L on 15 Dec 2027 from ₹1.00\u00a0L." });
    expect(text.otherBanks).toBeNull();
  });

  it("says when the card has no rates for a year or longer", () => {
    const short: Bank = { ...axis, cards: [card("2026-11-01", [slab("7d", "1y", 5)])] };
    const text = textOn(today, short, [short]);
    expect(text).toMatchObject({ best: null, byLength: [], otherBanks: null });
  });

  it.each([
    ["a card checked long before today", [card("2026-06-01", axisSlabs)], "2027-03-01", true, "Axis Bank's newest card here was last checked on 1 Jun 2026, and rates may have changed since. Check the bank's site and add today's card under Rate cards."],
    ["a card last seen in force long ago", [card("2025-01-01", axisSlabs, { seen_until: "2026-07-01" })], today, true, "Axis Bank's newest card here was last checked on 1 Jul 2026, and rates may have changed since. Check the bank's site and add today's card under Rate cards."],
    ["a recent card against a renewal far ahead", [card("2026-11-01", axisSlabs)], "2027-11-20", false, "From the card as of 1 Nov 2026. Expect it to change before the renewal."],
  ])("warns of %s", (_, cards, date, warning, note) => {
    const bank = { ...axis, cards };
    const text = textOn(date, bank, [bank]);
    expect(text.cardNote).toEqual({ text: note, warning });
    expect(text.heading).toBe(date === today ? "Renewing now" : `At renewal on ${date === "2027-03-01" ? "1 Mar 2027" : "20 Nov 2027"}`);
  });

  it("says nothing of the card's age for a recent card at a near renewal", () => {
    expect(textOn("2027-01-10", axis, [axis]).cardNote).toBeNull();
  });
});
