import { describe, expect, test } from "vitest";
import { bankNameKey, matchBank } from "./bankMatch";
import { builtInBanks } from "./builtInBanks";
import { cardOn, cardUnconfirmed, latestCard, mergeRateCards } from "./rateCards";
import type { Bank, RateCard, UserRateCard } from "./rateCardTypes";
import { rateSchemeFor } from "./rateScheme";
import { parseTenor } from "./tenor";

const bank = (key: string) => builtInBanks.find((b) => b.bank === key) as Bank;

describe("built-in rate histories", () => {
  test.each([
    ["hdfc", "HDFC Bank", 43, 43, 606, "2019-03-07", "2026-11-04", 4],
    ["kotak", "Kotak Mahindra Bank", 61, 61, 1032, "2018-12-28", "2026-11-04", 122],
    ["sbi", "State Bank of India", 31, 13, 271, "2019-10-10", "2026-08-15", 13],
  ])("%s: %s", (key, name, domestic, nre, slabs, first, last, seen) => {
    const { cards, ...b } = bank(key);
    expect(b.name).toBe(name);
    expect(cards.filter((c) => c.scheme === "domestic")).toHaveLength(domestic);
    expect(cards.filter((c) => c.scheme === "nre")).toHaveLength(nre);
    expect(cards.reduce((n, c) => n + c.slabs.length, 0)).toBe(slabs);
    const dates = cards.map((c) => c.effective).sort();
    expect([dates[0], dates[dates.length - 1]]).toEqual([first, last]);
    expect(cards.filter((c) => c.seen_until)).toHaveLength(seen);
    expect(cards.every((c) => c.effective_basis === "stated" && c.source)).toBe(true);
  });

  test("every slab is well formed and every seen_until follows its card's date", () => {
    for (const { cards } of builtInBanks) {
      for (const card of cards) {
        expect(!card.seen_until || card.seen_until >= card.effective, card.effective).toBe(true);
        for (const slab of card.slabs) {
          expect(parseTenor(slab.from), slab.from).not.toBeNull();
          expect(parseTenor(slab.to), slab.to).not.toBeNull();
          expect(slab.rate).toBeGreaterThan(0);
          expect(slab.rate).toBeLessThan(10);
        }
      }
    }
  });

  test("State Bank's two empty cards and its special schemes", () => {
    const { cards } = bank("sbi");
    expect(cards.filter((c) => c.slabs.length === 0).map((c) => [c.scheme, c.effective])).toEqual([
      ["domestic", "2020-01-10"],
      ["nre", "2022-08-15"],
    ]);
    const withSpecial = (name: string) => cards.filter((c) => c.slabs.some((s) => s.special === name));
    expect(withSpecial("Utsav Deposit")).toHaveLength(3);
    expect(withSpecial("Amrit Kalash")).toHaveLength(9);
    expect(withSpecial("Amrit Vrishti")).toHaveLength(9);
    const tenors = cards.flatMap((c) => c.slabs.filter((s) => s.special).map((s) => `${s.special} ${s.from} ${s.to}`));
    expect(new Set(tenors)).toEqual(new Set(["Utsav Deposit 1000d 1000d", "Amrit Kalash 400d 400d", "Amrit Vrishti 444d 444d"]));
  });

  test("HDFC Bank's first domestic card and its NRE cards", () => {
    const { cards, interest_method } = bank("hdfc");
    const first = cards.find((c) => c.scheme === "domestic" && c.effective === "2019-03-07") as RateCard;
    expect(first.slabs[0]).toMatchObject({ from: "7d", to: "14d", rate: 3.5 });
    expect(first.slabs[first.slabs.length - 1]).toMatchObject({ from: "5y1d", to: "10y", rate: 6.5 });
    expect(first.slabs.find((s) => s.from === "9m1d")).toMatchObject({ to: "1y", to_exclusive: true, rate: 7.1 });
    for (const nre of cards.filter((c) => c.scheme === "nre")) {
      expect(nre.note).toBe("HDFC Bank publishes one card for domestic, NRO and NRE deposits; NRE deposits run a year or longer.");
      expect(nre.slabs.every((s) => s.from.includes("y") || s.from.endsWith("m"))).toBe(true);
    }
    expect(interest_method?.day_count).toBe("actual_366");
    expect(bank("kotak").interest_method).toBeUndefined();
    expect(bank("sbi").interest_method).toBeUndefined();
  });

  test("Kotak's NRE cards carry their note", () => {
    const nre = bank("kotak").cards.filter((c) => c.scheme === "nre");
    expect(new Set(nre.map((c) => c.note))).toEqual(
      new Set(["Kotak publishes one card for domestic, NRO and NRE deposits; NRE deposits earn nothing if closed within a year."]),
    );
  });
});

describe("matchBank", () => {
  test.each([
    ["The State Bank of India, Main Branch", "sbi"],
    ["SBI Koramangala", "sbi"],
    ["HDFC Bank Ltd.", "hdfc"],
    ["kotak-mahindra", "kotak"],
    ["Kotak Mahindra Bank Limited", "kotak"],
    ["HDFCBANK", "hdfc"],
    ["ICICI Bank", null],
    ["Sbicap Securities", null],
    ["", null],
    [null, null],
  ])("%j → %s", (institution, key) => expect(matchBank(institution, builtInBanks)?.bank ?? null).toBe(key));

  test("the longest match wins; the first bank on equal lengths", () => {
    const banks: Bank[] = [
      { bank: "state", name: "State Co-operative", aliases: ["state bank"], cards: [] },
      { bank: "sbi", name: "State Bank of India", aliases: [], cards: [] },
      { bank: "copy", name: "State Bank of India", aliases: [], cards: [] },
    ];
    expect(matchBank("State Bank of India", banks)?.bank).toBe("sbi");
    expect(matchBank("State Bank of Mysore", banks)?.bank).toBe("state");
  });

  test("bankNameKey", () => {
    expect(bankNameKey("The  H.D.F.C. Bank Ltd")).toBe(" h d f c bank ");
    expect(bankNameKey("")).toBe("  ");
  });
});

test.each([
  [{ account_kind: "nre" }, "nre"],
  [{ account_kind: "nro" }, "domestic"],
  [{ account_kind: "resident" }, "domestic"],
  [{}, "domestic"],
  [{ account_kind: "fcnr" }, null],
])("rateSchemeFor %j", (data, scheme) => expect(rateSchemeFor(data)).toBe(scheme));

describe("merging and picking cards", () => {
  const hdfcCard = bank("hdfc").cards.find((c) => c.scheme === "domestic" && c.effective === "2024-02-09") as RateCard;
  const userCard = (over: Partial<UserRateCard>): UserRateCard => ({
    bank: "hdfc",
    scheme: "domestic",
    effective: "2024-02-09",
    effective_basis: "user",
    slabs: [{ from: "1y", to: "2y", rate: 9 }],
    ...over,
  });

  test("a user card of the same bank, scheme and date replaces the built-in one", () => {
    const merged = mergeRateCards(builtInBanks, [userCard({})]);
    const cards = merged.find((b) => b.bank === "hdfc")!.cards.filter((c) => c.effective === "2024-02-09");
    expect(cards.map((c) => [c.scheme, c.user ?? false])).toEqual([
      ["domestic", true],
      ["nre", false],
    ]);
    // The built-in data itself is untouched.
    expect(bank("hdfc").cards).toContain(hdfcCard);
  });

  test("a user card of another date is added beside, in date order", () => {
    const merged = mergeRateCards(builtInBanks, [userCard({ effective: "2024-03-01" })]);
    const domestic = merged.find((b) => b.bank === "hdfc")!.cards.filter((c) => c.scheme === "domestic");
    const at = domestic.findIndex((c) => c.user);
    expect(domestic[at - 1]).toBe(hdfcCard);
    expect(domestic[at + 1].effective > "2024-03-01").toBe(true);
    expect(domestic).toHaveLength(44);
  });

  test("a card for an unknown bank starts a new bank, named by bank_name or else the key", () => {
    const merged = mergeRateCards(builtInBanks, [
      userCard({ bank: "icici", bank_name: "ICICI Bank" }),
      userCard({ bank: "yes" }),
      "junk" as unknown as UserRateCard,
    ]);
    expect(merged.slice(3).map((b) => [b.bank, b.name, b.aliases, b.cards.length])).toEqual([
      ["icici", "ICICI Bank", [], 1],
      ["yes", "yes", [], 1],
    ]);
  });

  const history: Bank = {
    bank: "test",
    name: "Test Bank",
    aliases: [],
    cards: [
      { scheme: "domestic", effective: "2020-01-01", effective_basis: "stated", slabs: [{ from: "1y", to: "1y", rate: 6 }] },
      { scheme: "domestic", effective: "2021-01-01", effective_basis: "stated", slabs: [] },
      { scheme: "domestic", effective: "2022-01-01", effective_basis: "stated", seen_until: "2022-06-30", slabs: [{ from: "1y", to: "1y", rate: 7 }] },
      { scheme: "domestic", effective: "2022-01-01", effective_basis: "user", slabs: [{ from: "1y", to: "1y", rate: 8 }] },
      { scheme: "nre", effective: "2023-01-01", effective_basis: "stated", slabs: [{ from: "1y", to: "1y", rate: 5 }] },
    ],
  };

  test.each([
    ["2019-12-31", null],
    ["2020-01-01", 6],
    ["2020-12-31", 6],
    ["2021-06-01", null],
    ["2022-01-01", 8],
    ["2030-01-01", 8],
  ])("cardOn %s", (date, rate) => expect(cardOn(history, "domestic", date)?.slabs[0].rate ?? null).toBe(rate));

  test("latestCard skips empty cards and keeps to its scheme", () => {
    expect(latestCard(history, "domestic")?.slabs[0].rate).toBe(8);
    expect(latestCard(history, "nre")?.slabs[0].rate).toBe(5);
    expect(latestCard(null, "nre")).toBeNull();
  });

  test("State Bank's empty card of 2020-01-10 leaves deposits of that time without a card", () => {
    expect(cardOn(bank("sbi"), "domestic", "2020-01-10")).toBeNull();
    expect(cardOn(bank("sbi"), "domestic", "2020-02-09")).toBeNull();
    expect(cardOn(bank("sbi"), "domestic", "2020-02-10")?.effective).toBe("2020-02-10");
    expect(cardOn(bank("sbi"), "nre", "2022-09-01")).toBeNull();
  });

  test.each([
    ["2022-06-30", false],
    ["2022-07-01", true],
  ])("cardUnconfirmed on %s", (date, unconfirmed) => {
    expect(cardUnconfirmed(history.cards[2], date)).toBe(unconfirmed);
    expect(cardUnconfirmed(history.cards[0], date)).toBe(false);
  });
});
