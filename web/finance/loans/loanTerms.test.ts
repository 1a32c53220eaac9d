import { describe, expect, test } from "vitest";
import { finiteOrZero } from "../maths";
import { loanChargesUntil } from "./loanCharges";
import { monthsToClear, preEmiInterest, simpleInterestDays } from "./loanInterest";
import { isLoanKind, type LoanKindKey, loanKindOf } from "./loanKinds";
import { loanTerms } from "./loanTerms";

describe("loanKindOf", () => {
  test.each<[unknown, LoanKindKey]>([
    ["", "home"],
    [undefined, "home"],
    ["Home loan", "home"],
    ["CAR LOAN", "car"],
    ["Consumer EMI", "consumer"],
    ["Loan against property", "lap"],
    ["LAP from HDFC", "lap"],
    ["Overlap loan", "other"],
    ["Housing finance", "home"],
    ["Plot purchase", "home"],
    ["Two wheeler", "two_wheeler"],
    ["two-wheeler", "two_wheeler"],
    ["Bike EMI", "two_wheeler"],
    ["Credit card EMI", "consumer"],
    ["Auto loan", "car"],
    ["Student loan", "education"],
    ["Gold", "gold"],
    ["Personal", "personal"],
    ["Co-operative bank loan", "other"],
  ])("%j is %s", (kind, key) => {
    expect(loanKindOf({ kind }).key).toBe(key);
  });

  test("isLoanKind", () => {
    expect(isLoanKind({ kind: "Car loan" }, "car", "two_wheeler")).toBe(true);
    expect(isLoanKind({}, "car")).toBe(false);
  });
});

describe("loanTerms", () => {
  const base = { principal: 20_00_000, rate: 8.5, months: 240, start: "2025-01-05" };

  test.each([
    ["principal 0", { ...base, principal: 0 }],
    ["months 0", { ...base, months: 0 }],
    ["principal with thousands separators", { ...base, principal: "20,00,000" }],
    ["no first EMI and no payout date", { ...base, start: "" }],
  ])("%s has no terms", (_, data) => {
    expect(loanTerms(data)).toBeNull();
  });

  test("a loan paid out at once is paid out at the start of the first EMI's period", () => {
    expect(loanTerms(base)).toMatchObject({
      principal: 20_00_000,
      rate: 0.085,
      firstEmi: "2025-01-05",
      emiFrom: "2024-12-05",
      disbursed: "2024-12-05",
      payouts: [{ date: "2024-12-05", amount: 20_00_000 }],
      staged: false,
      repayment: "emi",
      emi: null,
      override: null,
      floating: true,
      kind: "Home loan",
      closedOn: null,
    });
  });

  test("a payout date before the first EMI's period makes the loan staged", () => {
    const terms = loanTerms({ ...base, disbursed_on: "2024-11-20", first_payout: 25_00_000 })!;
    expect(terms.payouts).toEqual([{ date: "2024-11-20", amount: 20_00_000 }]);
    expect(terms.staged).toBe(true);
  });

  test("an interest-only or bullet loan's first due date is a month after it was taken", () => {
    const terms = loanTerms({ kind: "Gold loan", principal: 1_00_000, rate: 12, months: 12, repayment: "bullet", disbursed_on: "2025-01-10", start: "2025-06-01" })!;
    expect(terms).toMatchObject({ firstEmi: "2025-02-10", emiFrom: "2025-01-10", repayment: "bullet", floating: false, staged: false });
    expect(terms.payouts).toEqual([{ date: "2025-01-10", amount: 1_00_000 }]);
  });

  test("lists are cleaned and sorted; a typed EMI and outstanding are kept", () => {
    const terms = loanTerms({
      ...base,
      emi: "18000",
      outstanding: "0",
      rate_type: "fixed",
      rate_changes: [{ from: "2026-01-01", rate: "9" }, { from: "2025-06-01", rate: 8, effect: "emi", emi: 17_000 }, { from: "2025-07-01", rate: "" }, "junk"],
      prepayments: [{ date: "2026-01-01", amount: 10 }, { date: "2025-03-01", amount: 1000, effect: "emi", charge: 20 }, { date: "2025-04-01", amount: -50 }, { amount: 5 }],
      disbursals: "not a list",
      closed: { date: "2030-01-01", amount: 0 },
    })!;
    expect(terms.emi).toBe(18_000);
    expect(terms.override).toBe(0);
    expect(terms.floating).toBe(false);
    expect(terms.rateChanges).toEqual([
      { from: "2025-06-01", rate: 8, effect: "emi", emi: 17_000 },
      { from: "2026-01-01", rate: 9, effect: "tenure", emi: 0 },
    ]);
    expect(terms.prepayments).toEqual([
      { date: "2025-03-01", amount: 1000, effect: "emi", charge: 20 },
      { date: "2026-01-01", amount: 10, effect: "tenure", charge: 0 },
    ]);
    expect(terms.closedOn).toBe("2030-01-01");
  });

  test("what was cut from the payout is a financed processing fee", () => {
    const personal = { kind: "Personal loan", principal: 5_00_000, received: 4_90_000, rate: 12, months: 36, start: "2025-02-01" };
    expect(loanTerms(personal)!.charges).toEqual([
      { date: "2025-01-01", kind: "processing_fee", amount: 10_000, financed: true, note: "Cut from the payout" },
    ]);
    const recorded = { ...personal, charges: [{ date: "2025-01-01", kind: "processing_fee", amount: 5900, financed: false }] };
    expect(loanTerms(recorded)!.charges.map((c) => c.amount)).toEqual([5900]);
  });
});

describe("loanChargesUntil", () => {
  test("charges and prepayment charges up to the date, by date", () => {
    const data = {
      principal: 10_00_000,
      rate: 9,
      months: 120,
      start: "2025-02-01",
      charges: [
        { date: "2025-01-01", kind: "legal_technical", amount: 3000 },
        { date: "2026-01-01", kind: "insurance", amount: 0 },
      ],
      prepayments: [{ date: "2025-06-01", amount: 50_000, charge: 1000 }, { date: "2027-06-01", amount: 50_000, charge: 1000 }],
    };
    expect(loanChargesUntil(data, "2026-12-31")).toEqual([
      { date: "2025-01-01", kind: "legal_technical", amount: 3000, financed: false, note: "" },
      { date: "2025-06-01", kind: "prepayment_charge", amount: 1000, financed: false, note: "" },
    ]);
    expect(loanChargesUntil({ principal: 0 }, "2030-01-01")).toEqual([]);
  });
});

describe("interest helpers", () => {
  test.each([
    [0, 1000, 0.01, 0],
    [10_000, 1000, 0, 10],
    [10_001, 1000, 0, 11],
    [10_000, 100, 0.01, Infinity],
    [10_000, 0, 0, Infinity],
    [20_00_000, 17_356.47, 0.085 / 12, 240],
    [20_00_000, 17_356.46, 0.085 / 12, 241], // a paisa short of the exact EMI needs one more
  ])("monthsToClear(%d, %d, %d) is %d", (balance, emi, rate, months) => {
    expect(monthsToClear(balance, emi, rate)).toBe(months);
  });

  test("simpleInterestDays counts no days backwards", () => {
    expect(simpleInterestDays(1_00_000, 0.0365, "2025-01-01", "2025-01-11")).toBeCloseTo(100, 10);
    expect(simpleInterestDays(1_00_000, 0.1, "2025-01-11", "2025-01-01")).toBe(0);
  });

  test("preEmiInterest: simple interest on what was paid out, piece by piece, at each piece's rate", () => {
    const data = {
      principal: 50_00_000,
      rate: 9,
      months: 240,
      start: "2024-07-05",
      disbursals: [{ date: "2024-01-10", amount: 10_00_000 }, { date: "2024-04-15", amount: 15_00_000 }],
      rate_changes: [{ from: "2024-03-01", rate: 10 }],
    };
    const terms = loanTerms(data)!;
    const expected = (10_00_000 * 0.09 * 96) / 365 + (25_00_000 * 0.1 * 51) / 365;
    expect(preEmiInterest(terms, "2024-12-31")).toBeCloseTo(expected, 8);
    expect(preEmiInterest(terms, "2024-02-09")).toBeCloseTo((10_00_000 * 0.09 * 30) / 365, 8);
    expect(preEmiInterest(loanTerms({ ...data, pre_emi: "paid" })!, "2024-12-31")).toBe(0);
  });
});

test.each<[unknown, number]>([
  [12, 12],
  ["12.5", 12.5],
  ["1,000", 0],
  ["", 0],
  [null, 0],
  [undefined, 0],
  [Infinity, 0],
  ["abc", 0],
])("finiteOrZero(%j) is %d", (value, n) => {
  expect(finiteOrZero(value)).toBe(n);
});
