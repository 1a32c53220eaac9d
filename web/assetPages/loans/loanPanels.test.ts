import { describe, expect, test } from "vitest";
import { type EducationLoanStatus, type LoanSummary, type LoanTaxYear, loanTaxForFy } from "../../finance";
import { consumerCostLines, discountCoversInterest } from "./consumerCost";
import { loanCostHead } from "./loanCost";
import { goldPledgedLines } from "./goldPledged";
import { loanPurposeLines } from "./loanPurpose";
import { countsInPropertyTax, loanTaxFooter, loanTaxLines, taxYearChoices } from "./loanTaxLines";
import { type LoanTileInput, loanTiles } from "./loanTiles";
import { payoutLines, payoutList, payoutNote, payoutRefusal, payoutRoom, payoutRows, withPayoutReplaced, withPayouts } from "./payouts";

const line = (lines: { label: unknown; hint?: unknown; value: unknown }[], label: string) => lines.find((l) => l.label === label);

describe("the linked property", () => {
  const base = {
    name: "Whitefield flat",
    kind: "Apartment",
    address: "Whitefield, Bengaluru",
    position: { value: 1_20_00_000, loanOutstanding: 30_00_000, equity: 90_00_000, sale: null },
    loans: 1,
    owed: 30_00_000,
    month: { rent: 0, emi: 55_000 },
  };
  test("one loan: the property's value, the loan against it and the equity, no rent line without rent", () => {
    expect(loanPurposeLines(base)).toEqual([
      { label: "Whitefield flat", hint: "Apartment · Whitefield, Bengaluru", value: "₹1,20,00,000" },
      { label: "Loan against its value", hint: "₹30,00,000 owed", value: "25%" },
      { label: "Your equity in it", hint: "Value less what is owed", value: "₹90,00,000" },
    ]);
  });
  test.each([
    [{ rent: 33_000, emi: 55_000 }, "60% of the EMI"],
    [{ rent: 20_00_000, emi: 55_000 }, "999% of the EMI"],
  ])("rent %o pays %s", (month, value) => {
    const rent = line(loanPurposeLines({ ...base, loans: 2, position: { ...base.position, loanOutstanding: 45_00_000 }, month }), "Rent pays")!;
    expect(rent.value).toBe(value);
    expect(rent.hint).toBe(`${month.rent === 33_000 ? "₹33,000" : "₹20,00,000"} rent against ₹55,000 of EMIs this month`);
    expect(line(loanPurposeLines({ ...base, loans: 2, position: { ...base.position, loanOutstanding: 45_00_000 } }), "Loan against its value")!.hint).toBe(
      "All 2 loans on it: ₹45,00,000",
    );
  });
  test("a sold property shows only that it was sold", () => {
    expect(loanPurposeLines({ ...base, position: { ...base.position, value: 0, sale: { date: "2026-01-01", price: 1, costs: 0 } } })).toEqual([
      { label: "Whitefield flat", hint: "Apartment · Whitefield, Bengaluru", value: "Sold" },
    ]);
  });
});

describe("tax in a financial year", () => {
  const home = { kind: "Home loan", principal: 30_00_000, rate: 8.5, start: "2020-05-05", months: 240 };
  const education = { kind: "Education loan", principal: 10_00_000, rate: 10, disbursed_on: "2024-07-01", start: "2026-01-05", months: 60 };
  test("this year and the two before are offered", () => expect(taxYearChoices(2026)).toEqual([2026, 2025, 2024]));

  test("a home loan's interest under 24(b), its principal under 80C, the property's tax working linked", () => {
    const tax = loanTaxForFy(home, 2025);
    const lines = loanTaxLines(tax, 2025);
    expect(lines.map((l) => [l.label, l.hint])).toEqual([
      ["Interest paid", "Section 24(b)"],
      ["Principal repaid", "Section 80C, prepayments included"],
    ]);
    expect(countsInPropertyTax(tax)).toBe(true);
    expect(loanTaxFooter(tax, 2025, 2026)).toBe(tax.note);
    expect(loanTaxFooter(tax, 2026, 2026)).toBe(`${tax.note} The year isn't over: these are the payments up to its end, as scheduled.`);
  });

  test.each([
    [2024, "Starts the year interest is first paid", "No deduction"],
    [2025, "This year counts", "Section 80E"],
    [2033, "This year is outside them", "No deduction"],
  ])("an education loan in FY %i: %s", (fy, windowHint, interestHint) => {
    const tax = loanTaxForFy(education, fy);
    const lines = loanTaxLines(tax, fy);
    expect(line(lines, "80E years")).toEqual({ label: "80E years", hint: windowHint, value: "FY 2025-26 to FY 2032-33" });
    expect(line(lines, "Interest paid")!.hint).toBe(interestHint);
    expect(line(lines, "Principal repaid")!.hint).toBe("No deduction");
    expect(countsInPropertyTax(tax)).toBe(false);
  });
});

describe("a purchase on EMI", () => {
  const summary = { interestPaid: 600, interestToCome: 400, gst: 180, chargesTotal: 199, totalCost: 1_379 };
  test.each([
    [950, true],
    [900, true],
    [899, false],
    [800, false],
    [1_100, true],
    [0, false],
  ])("a discount of ₹%i against ₹1,000 of interest covers it: %s", (discount, covers) => {
    expect(discountCoversInterest(discount, 1_000)).toBe(covers);
  });
  test("a large interest allows 5 % of it", () => {
    expect(discountCoversInterest(9_550, 10_000)).toBe(true);
    expect(discountCoversInterest(9_450, 10_000)).toBe(false);
  });
  test("the real cost is the cost less the discount, coloured while above half a rupee", () => {
    const lines = consumerCostLines(summary, 20_000, 950);
    expect(lines.map((l) => [l.label, l.value])).toEqual([
      ["Purchase price", "₹20,000"],
      ["Interest over the EMIs", "₹1,000"],
      ["GST on the interest", "₹180"],
      ["Processing fee and charges", "₹199"],
      ["Upfront discount", "−₹950"],
      ["Real cost of paying in EMIs", "₹429"],
    ]);
    expect(lines.at(-1)).toMatchObject({ hint: "2.1% on top of the price", tone: "loss", strong: true });
    const free = consumerCostLines({ ...summary, totalCost: 1_000 }, 0, 1_000);
    expect(free.at(-1)).toMatchObject({ value: "₹0", hint: undefined, tone: undefined });
    expect(free[0].label).toBe("Interest over the EMIs");
  });
});

describe("gold pledged", () => {
  const summary = { outstanding: 3_00_000 };
  const quote = { owed: 3_00_000, interest: 10_000, charge: 0, total: 3_10_000, lockInUntil: null };
  const pledge = { grams: 62.5, karat: 22, repayment: "interest_only", endDate: "2027-08-10" };
  test("the gold's value against what is owed with its interest", () => {
    expect(goldPledgedLines(pledge, quote, summary, 7_680).map((l) => [l.label, l.hint, l.value])).toEqual([
      ["Gold", "22K", "62.5 g"],
      ["Value today", "24K at ₹7,680/g, scaled to 22K", "₹4,40,000"],
      ["Owed with interest so far", undefined, "₹3,10,000"],
      ["Loan against the gold's value", "Lenders ask for more gold, or part repayment, when the gold price falls", "70%"],
      ["Repaid", "Due 10 Aug 2027", "Interest monthly, principal at the end"],
    ]);
  });
  test("without grams or a price there is no share of value", () => {
    const lines = goldPledgedLines({ ...pledge, grams: 0, repayment: "bullet" }, null, summary, null);
    expect(lines.map((l) => [l.label, l.hint, l.value])).toEqual([
      ["Gold", "Add the grams under Edit", "—"],
      ["Value today", "Gold price not loaded yet", "—"],
      ["Owed with interest so far", undefined, "₹3,00,000"],
      ["Repaid", "Due 10 Aug 2027", "All at the end"],
    ]);
  });
});

describe("payouts", () => {
  const terms = { payouts: [{ date: "2025-07-15", amount: 8_00_000 }] };
  const list = [
    { date: "2025-07-15", amount: 8_00_000 },
    { date: "2026-07-10", amount: 7_00_000 },
    { date: "2027-01-10", amount: 3_00_000 },
  ];
  test("the recorded payouts, else the engine's", () => {
    expect(payoutList({}, terms)).toEqual(terms.payouts);
    expect(payoutList({ disbursals: list }, terms)).toEqual(list);
    expect(payoutRows(list, "2026-12-16").map((row) => [row.label, row.due])).toEqual([
      ["Payout 1", false],
      ["Payout 2", false],
      ["Due", true],
    ]);
  });

  test.each([
    ["0", undefined, "Enter the amount paid out"],
    ["-5", undefined, "Enter the amount paid out"],
    ["abc", undefined, "Enter an amount, like 25,000 or 1.5L"],
    ["2,00,00,00,00,000", undefined, "Enter at most ₹10,000 crore"],
    ["200000.5", undefined, null],
    ["200000.51", undefined, "That's more than the ₹20,00,000 sanctioned (₹18,00,000 already recorded)"],
    ["5,00,000", 2, null],
  ])("a payout typed %s (editing %s)", (text, index, error) => {
    const { others } = payoutRoom(list, 20_00_000, index);
    expect(payoutRefusal(text, 20_00_000, others)).toBe(error);
  });

  test("a payout is replaced where it is stored now, found by what it holds; one gone from the store is not written over", () => {
    const data = { principal: 20_00_000 };
    const stored = [{ date: "2025-01-01", amount: 1_00_000 }, ...list];
    expect(withPayoutReplaced(data, stored, list[1], { date: "2026-07-10", amount: 6_00_000 }).disbursals).toEqual([
      { date: "2025-01-01", amount: 1_00_000 },
      list[0],
      { date: "2026-07-10", amount: 6_00_000 },
      list[2],
    ]);
    expect(() => withPayoutReplaced(data, list.slice(1), list[0])).toThrow("This payout was changed in another window");
  });

  test("what the sanction leaves, never below nothing", () => {
    expect(payoutRoom(list, 20_00_000)).toEqual({ others: 18_00_000, left: 2_00_000 });
    expect(payoutRoom(list, 10_00_000, 0)).toEqual({ others: 10_00_000, left: 0 });
  });

  test("the payouts are written by date, the first one's date becomes the loan's, the typed first payout goes", () => {
    const data = { kind: "Education loan", disbursed_on: "2025-07-15", first_payout: 8_00_000, principal: 20_00_000 };
    expect(withPayouts(data, list.slice(0, 2), 0, { date: "2025-06-30", amount: 7_50_000 })).toEqual({
      kind: "Education loan",
      principal: 20_00_000,
      disbursed_on: "2025-06-30",
      disbursals: [
        { date: "2025-06-30", amount: 7_50_000 },
        { date: "2026-07-10", amount: 7_00_000 },
      ],
    });
    expect(withPayouts(data, list, 0).disbursed_on).toBe("2026-07-10");
  });

  const status: EducationLoanStatus = {
    studying: true, sanctioned: 20_00_000, paidOut: 15_00_000, builtUp: 1_51_459, interestPaid: 0,
    emiStart: "2028-01-05", firstEmi: 35_957, payouts: list,
  };
  test.each([
    [status, true, "Studying: EMIs start 5 Jan 2028, in 13 months, at about ₹35,957 a month"],
    [status, false, "Being built: EMIs start 5 Jan 2028, in 13 months, at about ₹35,957 a month"],
    [{ ...status, studying: false }, true, "Repaying since 5 Jan 2028"],
  ])("the note %#", (given, education, note) => expect(payoutNote(given, education, "2026-12-16")).toBe(note));

  test("the sanction, what is left of it, and the interest before the EMIs", () => {
    expect(payoutLines(status, "added", true).map((l) => [l.label, l.value])).toEqual([
      ["Sanctioned", "₹20,00,000"],
      ["Paid out so far", "₹15,00,000"],
      ["Still to be paid out", "₹5,00,000"],
      ["Interest built up so far", "₹1,51,459"],
    ]);
    expect(payoutLines({ ...status, studying: false, paidOut: 20_00_000 }, "added", true).map((l) => l.label)).toEqual([
      "Sanctioned", "Paid out so far", "Interest added to the loan",
    ]);
    expect(payoutLines({ ...status, paidOut: 19_99_999.6, interestPaid: 40_000 }, "paid", false).at(-1)).toEqual({
      label: "Interest paid while studying", hint: "Pre-EMI interest, paid each month", value: "₹40,000",
    });
  });
});

describe("the cost panel's first line", () => {
  const summary = { sanctioned: 20_00_000, interestPaid: 0, interestToCome: 0, interestAdded: 0, gst: 0, chargesFinanced: 0 };
  test.each([
    { case: "a payout still to come", principal: 18_00_000, drawn: 15_00_000, financed: 0, shown: ["Paid out", "₹15,00,000", "of ₹20,00,000 sanctioned"] },
    { case: "every payout made", principal: 20_00_000, drawn: 20_00_000, financed: 0, shown: ["Borrowed", "₹20,00,000", undefined] },
    {
      case: "a fee cut from the first payout",
      principal: 20_00_000,
      drawn: 20_00_000,
      financed: 10_000,
      shown: ["Borrowed", "₹20,00,000", "₹19,90,000 reached you; ₹10,000 of charges came out of it"],
    },
  ])("$case", ({ principal, drawn, financed, shown }) => {
    const [first] = loanCostHead({ ...summary, principal, drawn, chargesFinanced: financed } as LoanSummary);
    expect([first.label, first.value, first.hint]).toEqual(shown);
  });
});

describe("an education loan's tiles", () => {
  const summary = {
    outstanding: 16_51_459, principal: 18_00_000, repaidPct: 0, emi: 35_957, rate: 10.5, emisPaid: 3, emisTotal: 84,
    nextDue: null, emiThen: null, endDate: "2034-12-05", monthsSooner: 0, prepaid: 0,
  } as unknown as LoanSummary;
  const status: EducationLoanStatus = {
    studying: true, sanctioned: 20_00_000, paidOut: 15_00_000, builtUp: 1_51_459, interestPaid: 0,
    emiStart: "2028-01-05", firstEmi: 35_957, payouts: [],
  };
  const tax = (inWindow: boolean, window: LoanTaxYear["window"]) => ({ interest: 1_20_000, inWindow, window }) as LoanTaxYear;
  const base: LoanTileInput = {
    kind: { kpis: "education", secured: "none" }, summary, closedOn: null, floating: true, quote: null, vehicle: null,
    price: 0, discount: 0, grams: 0, karat: 22, goldPerGram: null, education: status, preEmi: "added", tax: null, fy: 2026, date: "2026-12-16",
  };
  const tiles = (input: Partial<LoanTileInput>) => loanTiles({ ...base, ...input }).map((tile) => [tile.label, tile.value, tile.sub]);

  test("while studying, interest added to the loan", () => {
    expect(tiles({})).toEqual([
      ["Owed today", "₹16,51,459", "incl. ₹1,51,459 interest built up"],
      ["Paid out", "₹15,00,000", "of ₹20,00,000 sanctioned"],
      ["Interest built up", "₹1,51,459", "added to the loan when EMIs start"],
      ["EMIs start", "Jan 2028", "about ₹35,957 a month"],
    ]);
  });
  test("while studying, interest paid each month", () => {
    const [owed, , paid] = tiles({ preEmi: "paid", education: { ...status, builtUp: 0, interestPaid: 60_000 } });
    expect(owed).toEqual(["Owed today", "₹15,00,000", "interest paid each month"]);
    expect(paid).toEqual(["Interest paid", "₹60,000", "while studying"]);
  });
  test.each([
    [tax(true, { firstFy: 2025, lastFy: 2032, expected: false }), ["80E years left", "7", "FY 2025-26 to FY 2032-33"], "deductible in full (old regime)"],
    [tax(false, { firstFy: 2017, lastFy: 2024, expected: false }), ["80E years left", "0", "FY 2017-18 to FY 2024-25"], "outside the 80E years"],
    [tax(false, null), ["80E years left", "—", undefined], "outside the 80E years"],
  ])("repaying: the 80E tiles %#", (given, left, deduction) => {
    const shown = tiles({ education: { ...status, studying: false }, tax: given });
    expect(shown.map((tile) => tile[0])).toEqual(["Outstanding", "EMI", "80E interest this year", "80E years left"]);
    expect(shown[2]).toEqual(["80E interest this year", "₹1,20,000", deduction]);
    expect(shown[3]).toEqual(left);
  });
  test("without its payouts an education loan has the standard tiles", () => {
    expect(tiles({ education: null }).map((tile) => tile[0])).toEqual(["Outstanding", "EMI", "Interest paid", "Ends"]);
  });
});
