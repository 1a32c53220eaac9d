import { describe, expect, test } from "vitest";
import { addMonths, daysBetween } from "../../format";
import { emiFor } from "../maths";
import { seededRandom } from "../testing/seededRandom";
import { preEmiInterest } from "./loanInterest";
import { loanEmiDue, loanOutstanding, loanPaymentsBetween, loanRateHistory, loanRateOn } from "./loanQueries";
import { loanSchedule } from "./loanSchedule";
import { loanTerms } from "./loanTerms";
import { isPaymentRow, type ScheduleRow } from "./scheduleRow";

const home = { kind: "Home loan", principal: 20_00_000, rate: 8.5, months: 240, start: "2025-01-05" };
const emiRows = (rows: readonly ScheduleRow[]) => rows.filter((row) => row.kind === "emi");
const rowOn = (rows: readonly ScheduleRow[], date: string, kind = "emi") => rows.find((row) => row.date === date && row.kind === kind)!;

describe("an EMI loan", () => {
  test("20,00,000 at 8.5% over 240 months from 2025-01-05", () => {
    const rows = loanSchedule(home);
    const emis = emiRows(rows);
    expect(rows).toHaveLength(240);
    expect(emis).toHaveLength(240);
    expect(emis[0]).toMatchObject({ n: 1, date: "2025-01-05", rate: 0.085 });
    expect(emis[0].emi).toBeCloseTo(17_356.46, 2);
    expect(emis[0].interest).toBeCloseTo(14_166.67, 2);
    expect(emis[239].date).toBe("2044-12-05");
    expect(emis[239].n).toBe(240);
    expect(emis[239].balance).toBeCloseTo(0, 4);
  });

  test("a rate change with effect tenure keeps the EMI and moves the end", () => {
    const rows = loanSchedule({ ...home, rate_changes: [{ from: "2027-01-10", rate: 9.25, effect: "tenure" }] });
    const before = rowOn(rows, "2027-01-05");
    const after = rowOn(rows, "2027-02-05");
    expect(before.rate).toBe(0.085);
    expect(after.rate).toBe(0.0925);
    expect(after.emi).toBeCloseTo(before.emi, 8);
    expect(emiRows(rows).length).toBeGreaterThan(240);
  });

  test("a rate change with effect emi keeps the end and changes the EMI from the next instalment", () => {
    const rows = loanSchedule({ ...home, rate_changes: [{ from: "2027-01-10", rate: 9.25, effect: "emi" }] });
    const emis = emiRows(rows);
    expect(emis).toHaveLength(240);
    expect(emis.at(-1)!.date).toBe("2044-12-05");
    expect(emis.at(-1)!.balance).toBeCloseTo(0, 4);
    const before = rowOn(rows, "2027-01-05");
    const after = rowOn(rows, "2027-02-05");
    expect(after.emi).toBeGreaterThan(before.emi + 100);
    // Instalment 25 was the last at the old rate: 215 remain.
    expect(after.emi).toBeCloseTo(emiFor(before.balance, 0.0925, 215), 6);
  });

  test("a typed EMI in a rate change replaces the EMI", () => {
    const rows = loanSchedule({ ...home, rate_changes: [{ from: "2027-01-10", rate: 9, effect: "emi", emi: 20_000 }] });
    expect(rowOn(rows, "2027-02-05").emi).toBe(20_000);
  });

  test("a rate rise the EMI no longer covers raises it to clear the loan by the planned end", () => {
    const rows = loanSchedule({ ...home, rate_changes: [{ from: "2026-01-10", rate: 14, effect: "tenure" }] });
    const raised = rows.filter((row) => row.raised);
    expect(raised.length).toBeGreaterThan(0);
    expect(raised[0].date).toBe("2026-02-05");
    expect(raised[0].emi).toBeGreaterThan((0.14 / 12) * rowOn(rows, "2026-01-05").balance);
    expect(rows.at(-1)!.date).toBe("2044-12-05");
    expect(rows.at(-1)!.balance).toBeCloseTo(0, 4);
  });

  test("a prepayment that clears the balance pays the interest since the last EMI and ends the schedule", () => {
    const rows = loanSchedule({ ...home, prepayments: [{ date: "2025-03-20", amount: 25_00_000 }] });
    const last = rows.at(-1)!;
    const owed = rowOn(rows, "2025-03-05").balance;
    expect(last).toMatchObject({ kind: "prepayment", date: "2025-03-20", n: 0, balance: 0 });
    expect(last.principal).toBeCloseTo(owed, 8);
    expect(last.interest).toBeCloseTo(((0.085 / 12) * owed * 15) / 31, 8);
    expect(last.emi).toBeCloseTo(owed + last.interest, 8);
  });

  test("a prepayment dated on an EMI date is applied after that EMI", () => {
    const rows = loanSchedule({ ...home, prepayments: [{ date: "2025-03-05", amount: 1_00_000 }] });
    const at = rows.findIndex((row) => row.kind === "prepayment");
    expect(rows[at - 1]).toMatchObject({ kind: "emi", date: "2025-03-05" });
    expect(rows[at]).toMatchObject({ date: "2025-03-05", interest: 0, principal: 1_00_000 });
    expect(rows[at].balance).toBeCloseTo(rows[at - 1].balance - 1_00_000, 8);
    // Effect tenure: the EMI stays and the loan ends sooner.
    expect(rowOn(rows, "2025-04-05").emi).toBeCloseTo(rowOn(rows, "2025-03-05").emi, 8);
    expect(emiRows(rows).length).toBeLessThan(240);
  });

  test("a prepayment with effect emi keeps the end and lowers the EMI after the next instalment", () => {
    const rows = loanSchedule({ ...home, prepayments: [{ date: "2025-03-20", amount: 2_00_000, effect: "emi" }] });
    const emis = emiRows(rows);
    expect(emis.at(-1)!.date).toBe("2044-12-05");
    expect(rowOn(rows, "2025-04-05").emi).toBeCloseTo(rowOn(rows, "2025-03-05").emi, 8);
    expect(rowOn(rows, "2025-05-05").emi).toBeLessThan(rowOn(rows, "2025-04-05").emi - 1000);
  });

  test("GST on interest is charged on payment rows", () => {
    const rows = loanSchedule({ kind: "Consumer EMI", principal: 60_000, rate: 15, months: 6, start: "2025-02-01", gst_on_interest: "yes" });
    expect(rows).toHaveLength(6);
    for (const row of rows) expect(row.gst).toBeCloseTo(row.interest * 0.18, 10);
    expect(loanSchedule({ ...home }).every((row) => row.gst === undefined)).toBe(true);
  });

  test("a monthly extra payment shortens the loan from its date on", () => {
    const rows = loanSchedule(home, { monthlyExtra: { from: "2026-01-01", amount: 5000 } });
    expect(rowOn(rows, "2025-12-05").principal).toBeCloseTo(rowOn(loanSchedule(home), "2025-12-05").principal, 8);
    expect(rowOn(rows, "2026-01-05").emi).toBeCloseTo(rowOn(loanSchedule(home), "2026-01-05").emi + 5000, 8);
    expect(emiRows(rows).length).toBeLessThan(200);
  });
});

describe("a staged loan", () => {
  const staged = {
    kind: "Home loan",
    staged: "stages",
    principal: 50_00_000,
    rate: 9,
    months: 240,
    start: "2024-07-05",
    disbursals: [{ date: "2024-01-10", amount: 10_00_000 }, { date: "2024-04-15", amount: 15_00_000 }],
  };
  const builtUp = (10_00_000 * 0.09 * 96) / 365 + (25_00_000 * 0.09 * 51) / 365;

  test("pre-EMI interest added: one added row at the start of the first EMI's period", () => {
    const rows = loanSchedule(staged);
    const added = rows.filter((row) => row.kind === "added");
    expect(rows.filter((row) => row.kind === "payout").map((row) => [row.date, row.drawn])).toEqual([
      ["2024-01-10", 10_00_000],
      ["2024-04-15", 15_00_000],
    ]);
    expect(added).toHaveLength(1);
    expect(added[0].date).toBe("2024-06-05");
    expect(added[0].interest).toBeCloseTo(builtUp, 6);
    expect(added[0].balance).toBeCloseTo(25_00_000 + builtUp, 6);
    expect(rows.filter((row) => row.kind === "interest")).toHaveLength(0);
    expect(emiRows(rows)[0].emi).toBeCloseTo(emiFor(25_00_000 + builtUp, 0.09, 240), 6);
  });

  test("pre-EMI interest paid: one interest row a month before the first EMI", () => {
    const rows = loanSchedule({ ...staged, pre_emi: "paid" });
    const interest = rows.filter((row) => row.kind === "interest");
    expect(interest.map((row) => row.date)).toEqual(["2024-02-05", "2024-03-05", "2024-04-05", "2024-05-05", "2024-06-05"]);
    expect(interest.reduce((sum, row) => sum + row.interest, 0)).toBeCloseTo(builtUp, 6);
    expect(interest[0].interest).toBeCloseTo((10_00_000 * 0.09 * 26) / 365, 6);
    expect(rows.some((row) => row.kind === "added")).toBe(false);
  });

  test("a payout after the EMIs began raises the balance and resets the EMI", () => {
    const rows = loanSchedule({ ...staged, disbursals: [...staged.disbursals, { date: "2024-09-20", amount: 25_00_000 }] });
    const payout = rows.find((row) => row.kind === "payout" && row.date === "2024-09-20")!;
    expect(payout.drawn).toBe(25_00_000);
    expect(rowOn(rows, "2024-10-05").emi).toBeGreaterThan(rowOn(rows, "2024-09-05").emi * 1.9);
    // The new EMI is set for the months left; the payout's first part-month of
    // interest is smaller, so the loan clears by the planned end, not after it.
    const last = emiRows(rows).at(-1)!;
    expect(last.date <= "2044-06-05" && last.date >= "2044-04-05").toBe(true);
    expect(last.balance).toBeCloseTo(0, 4);
  });

  test("outstanding before the first EMI includes the interest built up", () => {
    const terms = loanTerms(staged)!;
    expect(loanOutstanding(staged, "2024-01-09", "2025-01-01")).toBe(0);
    expect(loanOutstanding(staged, "2024-05-01", "2025-01-01")).toBeCloseTo(25_00_000 + preEmiInterest(terms, "2024-05-01"), 6);
  });
});

describe("interest-only and bullet loans", () => {
  const gold = { kind: "Gold loan", principal: 1_00_000, rate: 12, months: 12, disbursed_on: "2025-01-10", repayment: "bullet" };

  test("a bullet gold loan pays everything in one row at the end, simple interest by days", () => {
    const rows = loanSchedule(gold);
    expect(rows).toHaveLength(1);
    expect(rows[0]).toMatchObject({ n: 1, date: "2026-01-10", kind: "emi", principal: 1_00_000, balance: 0 });
    expect(rows[0].interest).toBeCloseTo(12_000, 8);
    expect(loanEmiDue(gold, "2026-01-01")).toBe(0);
  });

  test("interest monthly, principal at the end; a prepayment pays the interest built up first", () => {
    const rows = loanSchedule({ ...gold, repayment: "interest_only", prepayments: [{ date: "2025-03-01", amount: 50_000 }] });
    const emis = emiRows(rows);
    expect(emis).toHaveLength(12);
    expect(emis[0]).toMatchObject({ date: "2025-02-10", principal: 0 });
    expect(emis[0].interest).toBeCloseTo((1_00_000 * 0.12 * 31) / 365, 8);
    const prepayment = rows.find((row) => row.kind === "prepayment")!;
    expect(prepayment.interest).toBeCloseTo((1_00_000 * 0.12 * 19) / 365, 8);
    expect(prepayment.principal).toBeCloseTo(50_000 - prepayment.interest, 8);
    expect(emis[11]).toMatchObject({ date: "2026-01-10", balance: 0 });
    expect(emis[11].principal).toBeCloseTo(50_000 + prepayment.interest, 8);
  });
});

describe("loans without terms", () => {
  test.each([
    ["principal 0", { principal: 0, months: 12, start: "2025-01-01", outstanding: 5000 }, 5000],
    ["months 0", { principal: 9000, months: 0, start: "2025-01-01" }, 9000],
    ["no dates", { principal: 9000, months: 12, outstanding: "0" }, 9000],
  ])("%s: no schedule, the typed outstanding or the principal", (_, data, owed) => {
    expect(loanSchedule(data)).toEqual([]);
    expect(loanOutstanding(data, "2025-06-01", "2025-06-01")).toBe(owed);
    expect(loanEmiDue(data, "2025-06-01")).toBe(0);
    expect(loanRateHistory(data)).toEqual([]);
  });
});

describe("queries", () => {
  test("loanOutstanding follows the schedule, and the typed balance from today on", () => {
    const rows = loanSchedule(home);
    expect(loanOutstanding(home, "2024-12-04", "2025-06-01")).toBe(0);
    expect(loanOutstanding(home, "2024-12-20", "2025-06-01")).toBe(20_00_000);
    expect(loanOutstanding(home, "2025-02-10", "2025-06-01")).toBe(rowOn(rows, "2025-02-05").balance);
    const typed = { ...home, outstanding: 19_00_000 };
    expect(loanOutstanding(typed, "2025-06-01", "2025-06-01")).toBe(19_00_000);
    expect(loanOutstanding(typed, "2025-02-10", "2025-06-01")).toBe(rowOn(rows, "2025-02-05").balance);
  });

  test("loanEmiDue: 0 forty days before the first EMI, the EMI thirty days before", () => {
    const emi = loanSchedule(home)[0].emi;
    expect(daysBetween("2024-11-26", "2025-01-05")).toBe(40);
    expect(loanEmiDue(home, "2024-11-26")).toBe(0);
    expect(loanEmiDue(home, "2024-12-06")).toBe(emi);
    expect(loanEmiDue(home, "2030-03-06")).toBeCloseTo(emi, 6);
    expect(loanEmiDue({ ...home, closed: { date: "2026-01-01", amount: 1 } }, "2025-06-01")).toBe(0);
    expect(loanEmiDue(home, "2045-01-01")).toBe(0);
  });

  test("loanRateOn counts a change from its own day", () => {
    const terms = loanTerms({ ...home, rate_changes: [{ from: "2026-04-01", rate: 9 }] })!;
    expect(loanRateOn(terms, "2026-03-31")).toBeCloseTo(8.5, 10);
    expect(loanRateOn(terms, "2026-04-01")).toBe(9);
  });

  test("loanRateHistory", () => {
    const history = loanRateHistory({ ...home, rate_changes: [{ from: "2026-04-01", rate: 9 }, { from: "2027-04-01", rate: 8.75 }] });
    expect(history.map((h) => [h.from, h.rate])).toEqual([["2024-12-05", 8.5], ["2026-04-01", 9], ["2027-04-01", 8.75]]);
    expect(history[0].change).toBeUndefined();
    expect(history[1].change).toBeCloseTo(0.5, 10);
    expect(history[2].change).toBeCloseTo(-0.25, 10);
  });

  test("loanPaymentsBetween takes both ends", () => {
    expect(loanPaymentsBetween(home, "2025-01-05", "2025-03-05").map((row) => row.date)).toEqual(["2025-01-05", "2025-02-05", "2025-03-05"]);
  });
});

describe("the remembered schedule", () => {
  test("is answered again for the same data, and never stale", () => {
    const data = { ...home };
    const first = loanSchedule(data);
    expect(loanSchedule(data)).toBe(first);
    expect(Object.isFrozen(first) && Object.isFrozen(first[0])).toBe(true);
    data.months = 120; // changed in place, against the rule: still not stale
    expect(emiRows(loanSchedule(data))).toHaveLength(120);
    expect(loanSchedule({ ...home })).not.toBe(first);
  });

  test("calls with options are computed afresh", () => {
    const data = { ...home };
    expect(loanSchedule(data, {})).not.toBe(loanSchedule(data, {}));
  });
});

describe("property: every schedule repays what was drawn", () => {
  const random = seededRandom(42);
  const cases = Array.from({ length: 150 }, (_, i) => {
    const months = random.int(6, 360);
    const start = addMonths("2020-01-05", random.int(0, 60));
    const data: Record<string, unknown> = {
      principal: Math.round(random.between(50_000, 1_00_00_000)),
      rate: random.pick([0, 6.5, 8.5, 10.75, 14, 24]),
      months,
      start,
      rate_changes: Array.from({ length: random.int(0, 3) }, () => ({
        from: addMonths(start, random.int(-2, months)),
        rate: random.pick([0, 5, 8, 9.5, 12, 30]),
        effect: random.pick(["tenure", "emi"]),
      })),
      prepayments: Array.from({ length: random.int(0, 3) }, () => ({
        date: addMonths(start, random.int(0, months)),
        amount: Math.round(random.between(1000, 50_00_000)),
        effect: random.pick(["tenure", "emi"]),
      })),
    };
    if (random.next() < 0.3) {
      data.disbursed_on = addMonths(start, -random.int(2, 18));
      data.pre_emi = random.pick(["added", "paid"]);
      data.disbursals = [
        { date: data.disbursed_on, amount: Math.round((data.principal as number) / 2) },
        { date: addMonths(start, random.int(-1, 6)), amount: Math.round((data.principal as number) / 2) },
      ];
    }
    return [i, data] as const;
  });

  test.each(cases)("loan %i", (_, data) => {
    const rows = loanSchedule(data);
    const terms = loanTerms(data)!;
    const drawn = terms.payouts.reduce((sum, p) => sum + p.amount, 0);
    const added = rows.filter((row) => row.kind === "added").reduce((sum, row) => sum + row.interest, 0);
    const repaid = rows.filter(isPaymentRow).reduce((sum, row) => sum + row.principal, 0);
    expect(rows.length).toBeGreaterThan(0);
    expect(rows.every((row) => row.balance >= 0 && row.principal >= 0 && row.interest >= -1e-9)).toBe(true);
    expect(rows.at(-1)!.balance).toBeLessThanOrEqual(0.005);
    expect(repaid).toBeCloseTo(drawn + added, 2);
    for (let i = 1; i < rows.length; i++) expect(rows[i].date >= rows[i - 1].date).toBe(true);
  });
});
