import { describe, expect, test } from "vitest";
import { type LoanSummary, loanTerms } from "../../finance";
import { dateRefusal } from "../../ui/dateInputCommit";
import {
  changeDateBounds,
  chargeAmount,
  chargeItem,
  owedOn,
  prepaymentCharge,
  prepaymentRefusal,
  rateChange,
  rateChangeDayRefusal,
  replaceInList,
  withEntryReplaced,
  withPrepaymentReplaced,
} from "./loanChanges";
import { withPayoutChecked } from "./payouts";
import { chargeLine } from "./loanCost";
import { outstandingNote, repoNote } from "./loanNotes";
import { monthsBetweenEnds, periodLabel, spanText, tenureText } from "./loanTexts";
import { type LoanTileInput, loanTiles } from "./loanTiles";
import { prepayLines, switchLines } from "./whatIf";
import { closeTodayLines } from "./closeToday";
import { vehicleLines } from "./vehicleLines";

describe("month texts", () => {
  test.each([
    [240, "20 yr"],
    [12, "1 yr"],
    [18, "1 yr 6 mo"],
    [13, "1 yr 1 mo"],
    [11, "11 mo"],
  ])("tenureText(%i) = %s", (months, text) => expect(tenureText(months)).toBe(text));

  test.each([
    [1, "1 month"],
    [-7, "7 months"],
    [12, "1 yr"],
    [-27, "2 yr 3 mo"],
  ])("spanText(%i) = %s", (months, text) => expect(spanText(months)).toBe(text));

  test("months between end dates count 30.4375 days each", () => {
    expect(monthsBetweenEnds("2039-07-05", "2037-01-05")).toBe(-30);
    expect(monthsBetweenEnds("2030-01-01", "2030-01-16")).toBe(0);
  });

  test.each([
    ["2026-04-01", "year", "FY 2026-27"],
    ["2026-01-01", "year", "FY 2025-26"],
    ["2026-07-01", "quarter", "Jul–Sep '26"],
    ["2027-01-01", "quarter", "Jan–Mar '27"],
    ["2026-03-01", "month", "Mar 2026"],
  ] as const)("a bar starting %s by %s reads %s", (start, grain, label) => expect(periodLabel({ start }, grain)).toBe(label));
});

describe("notes under the figures", () => {
  const change = (delta: number) => ({ setOn: "2025-07-01", then: 5.5, now: 5.5 + delta, change: delta, lastMove: "2025-12-05" });
  test.each([
    [-0.2, "repo", null],
    [-0.25, "repo", "0.25 points lower than when this loan's rate was last set (Jul 2025). A repo-linked rate resets"],
    [0.5, "mclr", "0.50 points higher than when this loan's rate was last set (Jul 2025). MCLR and other benchmarks follow more slowly."],
  ])("a repo move of %f on a %s loan", (delta, benchmark, part) => {
    const note = repoNote(change(delta), benchmark);
    if (part === null) expect(note).toBeNull();
    else expect(note).toContain(part);
  });

  test.each([
    [2_00_900, 2_00_000, null],
    [1_95_000, 2_00_000, "prepayment"],
    [2_05_000, 2_00_000, "rate"],
    [50_500, 50_000, null],
    [null, 2_00_000, null],
  ])("typed %s against the schedule's %i", (typed, schedule, action) => {
    expect(outstandingNote(typed, schedule)?.action ?? null).toBe(action);
  });

  test("the mismatch note names both figures", () => {
    expect(outstandingNote(1_95_000, 2_00_000)?.text).toBe(
      "You entered ₹1,95,000 as owed today; the schedule works out to ₹2,00,000. A prepayment may be missing.",
    );
  });
});

describe("changes to a loan", () => {
  test("replaceInList removes the edited entry, adds the new one in date order and keeps other keys", () => {
    const data = { rate: 8, prepayments: [{ date: "2024-01-01", amount: 1 }, { date: "2025-01-01", amount: 2 }] };
    expect(replaceInList(data, "prepayments", "date", 1, { date: "2023-06-01", amount: 3 })).toEqual({
      rate: 8,
      prepayments: [{ date: "2023-06-01", amount: 3 }, { date: "2024-01-01", amount: 1 }],
    });
    expect(replaceInList({}, "rate_changes", "from", undefined, { from: "2024-01-01", rate: 9 })).toEqual({
      rate_changes: [{ from: "2024-01-01", rate: 9 }],
    });
    expect(data.prepayments).toHaveLength(2);
  });

  const loan = { principal: 1_00_000, rate: 12, months: 12, start: "2025-02-01", outstanding: 10 };
  test("what was owed ignores a typed outstanding", () => {
    expect(owedOn(loan, "2025-01-15")).toBeCloseTo(1_00_000, 0);
    expect(owedOn(loan, "2099-01-01")).toBeCloseTo(0, 0);
  });

  test.each([
    ["0", "Enter the amount you paid"],
    ["-500", "Enter the amount you paid"],
    ["abc", "Enter an amount, like 25,000 or 1.5L"],
    ["2,00,00,00,00,000", "Enter at most ₹10,000 crore"],
    ["60,001.5", "Only ₹60,000 was owed on that date"],
    ["60001", null],
    ["", null],
  ])("a prepayment typed %s against ₹60,000 owed", (text, error) => expect(prepaymentRefusal(text, 60_000)).toBe(error));

  test.each([
    ["0", null],
    ["", null],
    ["-1", "Enter ₹0 or more"],
    ["abc", "Enter an amount, like 25,000 or 1.5L"],
  ])("a prepayment's charge typed %s", (text, error) => expect(prepaymentCharge.check(text)).toBe(error));

  test.each([
    ["40.5", "Enter the new rate, like 8.25"],
    ["1,000,000", "Enter the new rate, like 8.25"],
    ["-1", "Enter the new rate, like 8.25"],
    ["abc", "Enter the new rate, like 8.25"],
    ["0", null],
    ["40", null],
    ["8.25", null],
  ])("a new rate typed %s", (text, error) => {
    expect(rateChange.check(text)).toBe(error);
    expect(rateChange.accepted(text)).toBe(error ? null : Number(text));
  });

  test.each([
    ["2024-12-31", "Pick a date after the loan started"],
    ["2025-01-01", null],
  ])("a change dated %s of a loan paid out on 1 Jan 2025", (iso, error) => {
    expect(dateRefusal(iso, "dd/mm/yyyy", changeDateBounds("2025-01-01"))).toBe(error);
  });

  test("a second rate change on a day that has one is refused", () => {
    const base = { rate_changes: [{ from: "2025-06-01", rate: 8 }] };
    expect(rateChangeDayRefusal(base, "2025-06-01")).toBe("A rate change from 1 Jun 2025 is already recorded: edit that one instead");
    expect(rateChangeDayRefusal(base, "2025-06-02")).toBeNull();
  });

  test("an edit replaces its entry where it is stored now, found by what it holds, and keeps what another window added", () => {
    const read = { date: "2025-01-01", amount: 2 };
    const stored = { prepayments: [{ date: "2024-06-01", amount: 9 }, read] };
    expect(withEntryReplaced(stored, "prepayments", "date", read, { date: "2025-02-01", amount: 3 })).toEqual({
      prepayments: [{ date: "2024-06-01", amount: 9 }, { date: "2025-02-01", amount: 3 }],
    });
    expect(withEntryReplaced(stored, "prepayments", "date", read).prepayments).toEqual([{ date: "2024-06-01", amount: 9 }]);
    expect(withEntryReplaced(stored, "prepayments", "date", null, { date: "2023-01-01", amount: 1 }).prepayments).toHaveLength(3);
    expect(() => withEntryReplaced({ prepayments: [] }, "prepayments", "date", read)).toThrow("This entry was changed in another window");
  });
});

describe("a loan change checked against the loan as stored, changed since the dialog read it", () => {
  const loan = { principal: 10_00_000, rate: 9, months: 120, start: "2020-02-05" };
  const owed = (data: Record<string, unknown>, date: string) => Math.round(owedOn(data, date));
  // Another window's prepayment: most of what was owed in mid-2024.
  const elsewhere = { date: "2024-06-01", amount: owed(loan, "2024-06-01") - 50_000, effect: "tenure" };
  const stored = { ...loan, prepayments: [elsewhere] };

  test.each([
    { case: "one on the same day for what the dialog saw owed", add: { date: "2024-06-01", amount: owed(loan, "2024-06-01") - 50_000 }, refusal: /^Only ₹[\d,]+ was owed on that date$/ },
    { case: "one dated before it that pushes it over what was owed then", add: { date: "2024-01-01", amount: 1_00_000 }, refusal: /^That leaves the prepayment of ₹[\d,]+ on 1 Jun 2024 more than the ₹[\d,]+ owed then$/ },
    { case: "one within what is left", add: { date: "2024-07-01", amount: 20_000 }, refusal: null },
  ])("a prepayment: $case", ({ add, refusal }) => {
    const item = { ...add, effect: "tenure" };
    if (refusal) expect(() => withPrepaymentReplaced(stored, null, item)).toThrow(refusal);
    else expect(withPrepaymentReplaced(stored, null, item).prepayments).toEqual([elsewhere, item]);
  });

  test("a prepayment edited before one stored already over what was owed is not blamed for it", () => {
    const mine = { date: "2024-01-01", amount: 10_000, effect: "tenure" };
    const over = { date: "2024-06-01", amount: 50_00_000, effect: "tenure" };
    expect(withPrepaymentReplaced({ ...loan, prepayments: [mine, over] }, mine, { ...mine, effect: "emi" }).prepayments).toEqual([{ ...mine, effect: "emi" }, over]);
  });

  const education = { kind: "Education loan", principal: 20_00_000, rate: 10, disbursed_on: "2023-07-01", start: "2027-01-05", months: 60 };
  const terms = loanTerms(education)!;
  test.each([
    { case: "over what another window's payout left of the sanction", recorded: [18_00_000, 2_00_000], add: 2_00_000, was: null, refusal: "That's more than the ₹20,00,000 sanctioned (₹20,00,000 already recorded)" },
    { case: "within what is left", recorded: [18_00_000], add: 2_00_000, was: null, refusal: null },
    { case: "an edit of a stored payout, itself not counted twice", recorded: [18_00_000, 1_00_000], add: 2_00_000, was: 1_00_000, refusal: null },
  ])("a payout: $case", ({ recorded, add, was, refusal }) => {
    const data = { ...education, disbursals: recorded.map((amount, i) => ({ date: `202${3 + i}-07-01`, amount })) };
    const payout = { date: "2026-07-01", amount: add };
    const edited = was === null ? null : { date: `202${3 + recorded.indexOf(was)}-07-01`, amount: was };
    if (refusal) expect(() => withPayoutChecked(data, terms, edited, payout)).toThrow(refusal);
    else expect(withPayoutChecked(data, terms, edited, payout).disbursals).toContainEqual(payout);
  });
});

describe("tiles by kind of figures", () => {
  const summary = {
    outstanding: 40_00_000, principal: 65_00_000, repaidPct: 0.38, emi: 55_000, rate: 7.9, emisPaid: 88, emisTotal: 200,
    nextDue: { date: "2027-01-05", amount: 55_000 }, emiThen: null, endDate: "2036-01-05", monthsSooner: 40, prepaid: 5_00_000,
    interestPaid: 30_00_000, interestToCome: 20_00_000, chargesTotal: 16_500, totalCost: 50_00_000, repaidPerRupee: 1.77,
    effectiveRate: 0.081,
  } as LoanSummary;
  const base: LoanTileInput = {
    kind: { kpis: "standard", secured: "property" }, summary, closedOn: null, floating: true,
    quote: { owed: 40_00_000, interest: 1000, charge: 0, total: 40_01_000, lockInUntil: null },
    vehicle: null, price: 0, discount: 0, grams: 0, karat: 22, goldPerGram: null,
    education: null, preEmi: "added", tax: null, fy: 2026, date: "2026-12-16",
  };
  const labels = (input: Partial<LoanTileInput>) => loanTiles({ ...base, ...input }).map((tile) => tile.label);
  test.each([
    [{}, ["Outstanding", "EMI", "Interest paid", "Ends"]],
    [{ kind: { kpis: "short", secured: "vehicle" } }, ["Outstanding", "EMI", "Vehicle value", "To close today"]],
    [{ kind: { kpis: "short", secured: "vehicle" }, closedOn: "2026-01-01" }, ["Repaid", "EMI", "Vehicle value", "Planned end"]],
    [{ kind: { kpis: "short", secured: "none" } }, ["Outstanding", "EMI", "Cost of borrowing", "To close today"]],
    [{ kind: { kpis: "consumer", secured: "none" } }, ["Outstanding", "EMI", "Real cost", "Ends"]],
    [{ kind: { kpis: "gold", secured: "gold" } }, ["Owed today", "Gold value", "Loan against gold", "Due"]],
  ] as const)("%o", (input, expected) => expect(labels(input as Partial<LoanTileInput>)).toEqual(expected));

  test("an open standard loan's sub-lines", () => {
    const [outstanding, emi, interest, end] = loanTiles(base);
    expect(outstanding.sub).toBe("38% of ₹65,00,000 repaid · ₹5,00,000 prepaid");
    expect(emi.sub).toBe("next 5 Jan 2027 · 7.9% floating");
    expect(interest.sub).toBe("₹20,00,000 still to come");
    expect(end.sub).toBe("3 yr 4 mo sooner than first agreed");
  });
});

describe("what if", () => {
  const base = { interestSaved: 1_20_000, monthsCut: 14, emi: 50_000, emiChange: 0, endDate: "2037-03-05" };
  test("paying extra on a fixed-rate loan", () => {
    expect(prepayLines(base, true).map((line) => line.text)).toEqual([
      "Interest still to come falls by ₹1,20,000",
      "The loan ends 1 yr 2 mo sooner, in Mar 2037",
      "A fixed-rate loan may charge for prepaying; that isn't counted here.",
    ]);
    expect(prepayLines({ ...base, interestSaved: -5, monthsCut: 0, emiChange: -900, emi: 49_100 }, false).map((line) => line.text)).toEqual([
      "Interest still to come falls by ₹0",
      "The EMI falls by ₹900 to ₹49,100",
    ]);
  });

  test.each([
    [{ cost: 20_000, breakEvenMonths: 9, net: 1_00_000 }, "The ₹20,000 cost is covered by the interest saved in 9 months; after it, ₹1,00,000 less is paid in all"],
    [{ cost: 2_00_000, breakEvenMonths: null, net: -80_000 }, "The ₹2,00,000 cost is more than the interest saved; after it, ₹80,000 more is paid in all"],
  ])("a switching cost %o", (cost, last) => {
    const lines = switchLines({ ...base, monthsCut: -3, emiChange: 2, ...cost }, 8.1).map((line) => line.text);
    expect(lines).toEqual(["At 8.1%, interest still to come would be lower by ₹1,20,000", "The loan would end 3 months later, in Mar 2037", "The EMI would be ₹50,000, higher by ₹2", last]);
  });
});

describe("closing today", () => {
  const quote = { owed: 4_00_000, interest: 2_000, charge: 9_440, total: 4_11_440, lockInUntil: null };
  test.each([
    [2, false, 50_000, "2% of what's owed, plus 18% GST", "₹38,560"],
    [0, true, 5_000, "None on a floating-rate loan to an individual", "−₹6,440"],
    [0, false, 0, "None recorded: check the loan agreement and add it under Edit", null],
  ])("charge %f%%, floating %s, interest to come %i", (pct, floating, toCome, hint, spared) => {
    const lines = closeTodayLines(quote, pct, floating, toCome);
    expect(lines[2].hint).toBe(hint);
    expect(lines[4]?.value ?? null).toBe(spared);
  });
});

describe("charges and the loan's cost", () => {
  test.each([
    ["0", "Enter the amount"],
    ["-5", "Enter the amount"],
    ["abc", "Enter an amount, like 25,000 or 1.5L"],
    ["2,00,00,00,00,000", "Enter at most ₹10,000 crore"],
    ["500", null],
  ])("a charge typed %s", (text, error) => expect(chargeAmount.check(text)).toBe(error));

  test("a stored charge keeps the tick and the note only when given", () => {
    expect(chargeItem({ date: "2024-01-01", kind: "insurance", amount: 30_000, financed: true, note: " single premium " })).toEqual({
      date: "2024-01-01", kind: "insurance", amount: 30_000, financed: true, note: "single premium",
    });
    expect(chargeItem({ date: "2024-01-01", kind: "processing_fee", amount: 5_000, financed: false, note: "" })).toEqual({
      date: "2024-01-01", kind: "processing_fee", amount: 5_000,
    });
  });

  test.each([
    [{ kind: "insurance", financed: true, note: "" }, "Loan insurance", "1 Jan 2024 · added to the loan"],
    [{ kind: "processing_fee", financed: true, note: "Cut from the payout" }, "Processing / login fee", "1 Jan 2024 · Cut from the payout"],
    [{ kind: "stamp", financed: false, note: "" }, "Charge", "1 Jan 2024"],
  ])("charge line %o", (charge, label, hint) => {
    expect(chargeLine({ date: "2024-01-01", amount: 1, ...charge })).toEqual({ label, hint });
  });
});

describe("vehicle", () => {
  const car = { value: 9_00_000, typed: false, price: 12_00_000, down: 3_00_000, rate: 15, bought: "2024-04-07" };
  test.each([
    [5_00_000, false, "Worth more than you owe by", "₹4,00,000"],
    [9_50_000, false, "You owe more than it's worth by", "₹50,000"],
    [0, true, "Value today", "₹9,00,000"],
  ])("owing %i, closed %s", (owed, closed, label, value) => {
    const last = vehicleLines(car, owed, closed).at(-1)!;
    expect([last.label, last.value]).toEqual([label, value]);
  });
  test("the down payment's share of the price", () => {
    expect(vehicleLines(car, 0, true)[1].hint).toBe("25% of the price");
  });
});
