import { describe, expect, test } from "vitest";
import { addMonths, daysBetween } from "../../format";
import { roughMonths } from "../maths";
import { educationLoanStatus } from "./educationLoan";
import { foreclosureQuote } from "./foreclosure";
import { loanBalanceTrack } from "./loanBalanceTrack";
import { preEmiInterest } from "./loanInterest";
import { loanSchedule } from "./loanSchedule";
import { loanScheduleByFy, loanScheduleByPeriod, scheduleGrain } from "./loanScheduleGroups";
import { loanSummary } from "./loanSummary";
import { educationInterestWindow, loanTaxForFy } from "./loanTax";
import { loanTerms } from "./loanTerms";
import { compareWithSchedule, simulatePrepayment, simulateRateSwitch } from "./loanWhatIf";
import { rateOnDate, repoChangeSinceReset, repoRateHistory } from "./repoRate";
import { vehicleValueNow } from "./vehicleValue";

const home = { kind: "Home loan", principal: 20_00_000, rate: 8.5, months: 240, start: "2025-01-05" };
const sum = (values: number[]) => values.reduce((a, b) => a + b, 0);

describe("loanSummary", () => {
  test("a running home loan", () => {
    const rows = loanSchedule(home);
    const summary = loanSummary(home, "2026-01-15")!;
    expect(summary).toMatchObject({
      principal: 20_00_000,
      sanctioned: 20_00_000,
      drawn: 20_00_000,
      rate: 8.5,
      emisPaid: 13,
      emisTotal: 240,
      endDate: "2044-12-05",
      plannedEnd: "2044-12-05",
      monthsSooner: 0,
      nextDue: { date: "2026-02-05", amount: rows[13].emi },
      emiThen: null,
      interestToCome: expect.any(Number),
      gst: 0,
      prepaySaved: 0,
      prepayMonths: 0,
      charges: [],
      raised: false,
    });
    expect(summary.outstanding).toBeCloseTo(rows[12].balance, 8);
    expect(summary.interestPaid).toBeCloseTo(sum(rows.slice(0, 13).map((r) => r.interest)), 6);
    expect(summary.principalPaid).toBeCloseTo(20_00_000 - rows[12].balance, 6);
    expect(summary.repaidPct).toBeCloseTo(1 - rows[12].balance / 20_00_000, 12);
    expect(summary.totalCost).toBeCloseTo(sum(rows.map((r) => r.emi)) - 20_00_000, 4);
    expect(summary.repaidPerRupee).toBeCloseTo(sum(rows.map((r) => r.emi)) / 20_00_000, 10);
    // 8.5% a year paid monthly is 8.84% a year compounded.
    expect(summary.effectiveRate).toBeCloseTo((1 + 0.085 / 12) ** 12 - 1, 3);
  });

  test("a closed loan owes nothing, has nothing due and no interest to come", () => {
    const summary = loanSummary({ ...home, closed: { date: "2025-06-10", amount: 19_50_000, how: "repaid" } }, "2026-01-15")!;
    expect(summary).toMatchObject({ outstanding: 0, nextDue: null, interestToCome: 0, emisPaid: 6, repaidPct: 1 });
  });

  test("a personal loan with 4,90,000 received of 5,00,000 counts a financed fee and costs more than its rate", () => {
    const personal = { kind: "Personal loan", principal: 5_00_000, received: 4_90_000, rate: 12, months: 36, start: "2025-02-01" };
    const summary = loanSummary(personal, "2025-06-01")!;
    expect(summary.chargesFinanced).toBe(10_000);
    expect(summary.charges).toEqual([{ kind: "processing_fee", amount: 10_000 }]);
    expect(summary.effectiveRate!).toBeGreaterThan((1 + 0.12 / 12) ** 12 - 1 + 0.005);
    const plain = loanSummary({ ...personal, received: "" }, "2025-06-01")!;
    expect(summary.totalCost).toBeCloseTo(plain.totalCost + 10_000, 6);
  });

  test("prepayments made: interest saved and months cut", () => {
    const summary = loanSummary({ ...home, prepayments: [{ date: "2025-06-20", amount: 5_00_000 }] }, "2026-01-15")!;
    expect(summary.prepaid).toBe(5_00_000);
    expect(summary.prepaySaved).toBeGreaterThan(5_00_000);
    expect(summary.prepayMonths).toBeGreaterThan(50);
    expect(summary.monthsSooner).toBe(summary.prepayMonths);
  });

  test("the EMI after the next one, when it will change", () => {
    const data = { ...home, rate_changes: [{ from: "2027-02-10", rate: 9.5, effect: "emi" }] };
    const summary = loanSummary(data, "2027-01-20")!;
    const rows = loanSchedule(data);
    expect(summary.emi).toBeCloseTo(rows.find((r) => r.date === "2027-02-05")!.emi, 8);
    expect(summary.emiThen).toBeCloseTo(rows.find((r) => r.date === "2027-03-05")!.emi, 8);
  });

  test("no terms, no summary", () => {
    expect(loanSummary({ principal: 0 }, "2026-01-01")).toBeNull();
  });
});

describe("tables by year and period", () => {
  test("loanScheduleByFy groups by financial year", () => {
    const groups = loanScheduleByFy(home);
    expect(groups[0]).toMatchObject({ fy: 2024, prepaid: 0, drawn: 0 });
    expect(groups[0].rows.map((r) => r.date)).toEqual(["2025-01-05", "2025-02-05", "2025-03-05"]);
    expect(groups[1].rows).toHaveLength(12);
    expect(groups.at(-1)!.fy).toBe(2044);
    expect(sum(groups.map((g) => g.principal))).toBeCloseTo(20_00_000, 4);
    expect(groups[0].balance).toBe(groups[0].rows[2].balance);
    expect(groups[0].emis).toBeCloseTo(sum(groups[0].rows.map((r) => r.emi)), 8);
  });

  test.each([
    [24, "month"],
    [25, "quarter"],
    [84, "quarter"],
    [85, "year"],
  ])("a schedule of %i monthly rows is grouped by %s", (months, grain) => {
    const data = { ...home, months };
    const rows = loanSchedule(data);
    expect(roughMonths(rows[0].date, rows.at(-1)!.date)).toBe(months - 1);
    expect(scheduleGrain(data)).toBe(grain);
  });

  test("an empty schedule is grouped by year", () => {
    expect(scheduleGrain({})).toBe("year");
  });

  test.each([
    ["month", { key: "2025-02", start: "2025-02-01", end: "2025-02-28" }],
    ["quarter", { key: "2025-Q1", start: "2025-01-01", end: "2025-03-31" }],
    ["year", { key: "2024", start: "2024-04-01", end: "2025-03-31" }],
  ] as const)("periods by %s", (grain, period) => {
    const groups = loanScheduleByPeriod(home, grain);
    expect(groups.find((g) => g.key === period.key)).toMatchObject(period);
    expect(sum(groups.map((g) => g.principal))).toBeCloseTo(20_00_000, 4);
  });

  test("period interest includes GST", () => {
    const consumer = { kind: "Consumer EMI", principal: 60_000, rate: 15, months: 6, start: "2025-02-01", gst_on_interest: "yes" };
    const [first] = loanScheduleByPeriod(consumer, "month");
    const row = loanSchedule(consumer)[0];
    expect(first.interest).toBeCloseTo(row.interest * 1.18, 10);
  });
});

describe("loanBalanceTrack", () => {
  test("month by month from the first payout, the actual balance under the plan after a prepayment", () => {
    const track = loanBalanceTrack({ ...home, prepayments: [{ date: "2026-06-20", amount: 5_00_000 }] });
    expect(track[0]).toEqual({ date: "2024-12-05", actual: 20_00_000, plan: 20_00_000 });
    expect(track.at(-1)!.date).toBe("2044-12-05");
    const july = track.find((p) => p.date === "2026-07-05")!;
    // The prepayment, plus the July instalment's extra principal from the interest it saved.
    expect(july.plan - july.actual).toBeGreaterThan(5_00_000);
    expect(july.plan - july.actual).toBeLessThan(5_05_000);
    const june = track.find((p) => p.date === "2026-06-05")!;
    expect(june.plan).toBe(june.actual);
    expect(track.at(-1)!.actual).toBeCloseTo(0, 4);
  });

  test("no terms, no track", () => {
    expect(loanBalanceTrack({})).toEqual([]);
  });
});

describe("what-if", () => {
  test("a lump prepayment keeping the EMI saves interest and cuts months", () => {
    const result = simulatePrepayment(home, "2026-01-20", { lump: 3_00_000 });
    expect(result.interestSaved).toBeGreaterThan(3_00_000);
    expect(result.monthsCut).toBeGreaterThan(30);
    expect(result.emiChange).toBeCloseTo(0, 6);
  });

  test("a lump prepayment keeping the tenure lowers the EMI instead", () => {
    const result = simulatePrepayment(home, "2026-01-20", { lump: 3_00_000, effect: "emi" });
    expect(result.monthsCut).toBe(0);
    expect(result.endDate).toBe("2044-12-05");
    expect(result.emiChange).toBeLessThan(-2000);
  });

  test("nothing prepaid changes nothing", () => {
    expect(simulatePrepayment(home, "2026-01-20", {})).toMatchObject({ interestSaved: 0, monthsCut: 0, emiChange: 0 });
    expect(compareWithSchedule(home, "2026-01-20", [])).toMatchObject({ interestSaved: expect.any(Number), monthsCut: 0, emi: 0, endDate: null });
  });

  test("a rate switch with cost 0 that saves interest breaks even at once", () => {
    const result = simulateRateSwitch(home, "2026-01-20", { rate: 7.5, keep: "emi", cost: 0 });
    expect(result.interestSaved).toBeGreaterThan(0);
    expect(result).toMatchObject({ breakEvenMonths: 0, cost: 0 });
    expect(result.net).toBe(result.interestSaved);
  });

  test("a paid switch breaks even when the interest saved covers its cost", () => {
    const result = simulateRateSwitch(home, "2026-01-20", { rate: 7.5, keep: "tenure", cost: "10000" });
    const monthlySaving = (0.01 / 12) * loanSchedule(home).find((r) => r.date === "2026-01-05")!.balance;
    expect(result.cost).toBe(10_000);
    expect(result.breakEvenMonths).toBeGreaterThanOrEqual(Math.floor(10_000 / monthlySaving));
    expect(result.breakEvenMonths).toBeLessThanOrEqual(Math.ceil(10_000 / monthlySaving) + 1);
    expect(result.emiChange).toBeLessThan(0);
  });

  test("a switch to a higher rate never breaks even", () => {
    const result = simulateRateSwitch(home, "2026-01-20", { rate: 9.5, keep: "emi", cost: 0 });
    expect(result.interestSaved).toBeLessThan(0);
    expect(result.breakEvenMonths).toBeNull();
  });
});

describe("repo rate", () => {
  const floating = { kind: "Home loan", principal: 30_00_000, rate: 6.9, months: 240, disbursed_on: "2022-04-01", start: "2022-05-01" };

  test("a floating loan taken 2022-04-01 without changes, on 2025-07-01", () => {
    expect(loanTerms(floating)!.disbursed).toBe("2022-04-01");
    expect(repoChangeSinceReset(floating, "2025-07-01", repoRateHistory)).toEqual({
      setOn: "2022-04-01",
      then: 4,
      now: 5.5,
      change: 1.5,
      lastMove: "2025-06-06",
    });
  });

  test("the last reset is the latest rate change", () => {
    const reset = { ...floating, rate_changes: [{ from: "2023-03-01", rate: 9.15 }, { from: "2026-01-01", rate: 8 }] };
    expect(repoChangeSinceReset(reset, "2025-07-01")).toMatchObject({ setOn: "2023-03-01", then: 6.5, now: 5.5, change: -1 });
  });

  test.each([
    ["a fixed-rate loan", { ...floating, rate_type: "fixed" }],
    ["a closed loan", { ...floating, closed: { date: "2024-01-01", amount: 0 } }],
    ["a loan without terms", { ...floating, principal: 0 }],
    ["a date before the series", { ...floating, disbursed_on: "2019-01-01", start: "2019-02-01" }],
  ])("%s has none", (_, data) => {
    expect(repoChangeSinceReset(data, "2019-08-01")).toBeNull();
  });

  test("rateOnDate", () => {
    const series = [{ date: "2020-01-01", rate: 5 }, { date: "2021-01-01", rate: 6 }];
    expect(rateOnDate(series, "2019-12-31")).toBeNull();
    expect(rateOnDate(series, "2021-01-01")).toBe(6);
    expect(rateOnDate(series, "2020-06-01")).toBe(5);
  });
});

describe("tax", () => {
  const education = {
    kind: "Education loan",
    principal: 20_00_000,
    rate: 10,
    months: 84,
    disbursed_on: "2026-06-15",
    start: "2029-01-05",
    pre_emi: "paid",
  };

  test("an education loan whose first interest payment falls in FY 2026 has the 80E window 2026 to 2033", () => {
    expect(educationInterestWindow(education, "2026-01-01")).toEqual({ firstFy: 2026, lastFy: 2033, expected: true });
    expect(educationInterestWindow(education)).toMatchObject({ expected: false });
    expect(loanTaxForFy(education, 2026)).toMatchObject({ interestSection: "80E", principalSection: null, inWindow: true });
    expect(loanTaxForFy(education, 2034)).toMatchObject({ interestSection: null, inWindow: false });
  });

  test("a home loan's year: interest under 24(b), principal under 80C", () => {
    const year = loanTaxForFy(home, 2025);
    const rows = loanSchedule(home).filter((r) => r.date >= "2025-04-01" && r.date <= "2026-03-31");
    expect(rows).toHaveLength(12);
    expect(year).toMatchObject({ interestSection: "24(b)", principalSection: "80C", window: null });
    expect(year.interest).toBeCloseTo(sum(rows.map((r) => r.interest)), 6);
    expect(year.principal).toBeCloseTo(sum(rows.map((r) => r.principal)), 6);
  });

  test.each([
    ["Loan against property", "A loan against property has no tax benefit of its own."],
    ["Car loan", "No deduction for this kind of loan"],
  ])("a %s has no section", (kind, note) => {
    const year = loanTaxForFy({ ...home, kind }, 2025);
    expect(year).toMatchObject({ interestSection: null, principalSection: null });
    expect(year.note.startsWith(note)).toBe(true);
  });
});

describe("foreclosureQuote", () => {
  const personal = { kind: "Personal loan", principal: 12_00_000, rate: 12, months: 36, start: "2025-02-01", foreclosure_pct: 2, lock_in_months: 12 };

  test("owing 10,00,000 with a 2% charge: 23,600 with GST", () => {
    const quote = foreclosureQuote({ ...personal, outstanding: 10_00_000 }, "2025-06-16")!;
    expect(quote.owed).toBe(10_00_000);
    expect(quote.charge).toBeCloseTo(23_600, 8);
    expect(quote.interest).toBeCloseTo((10_00_000 * 0.12 * 15) / 365, 8);
    expect(quote.total).toBeCloseTo(10_00_000 + quote.interest + 23_600, 8);
    expect(quote.lockInUntil).toBe("2026-01-01");
  });

  test("after the lock-in, from the schedule's balance", () => {
    const quote = foreclosureQuote(personal, "2026-02-10")!;
    const row = loanSchedule(personal).find((r) => r.date === "2026-02-01")!;
    expect(quote.owed).toBe(row.balance);
    expect(quote.lockInUntil).toBeNull();
  });

  test("a staged loan before its EMIs: the interest built up", () => {
    const staged = { ...home, staged: "stages", disbursed_on: "2024-06-10", first_payout: 5_00_000 };
    const quote = foreclosureQuote(staged, "2024-09-10")!;
    expect(quote.owed).toBe(5_00_000);
    expect(quote.interest).toBeCloseTo(preEmiInterest(loanTerms(staged)!, "2024-09-10"), 8);
  });

  test("none once closed", () => {
    expect(foreclosureQuote({ ...personal, closed: { date: "2025-05-01", amount: 1 } }, "2025-06-01")).toBeNull();
  });
});

describe("vehicleValueNow", () => {
  const car = { kind: "Car loan", principal: 8_00_000, rate: 9, months: 60, disbursed_on: "2023-01-01", start: "2023-02-01", on_road_price: 10_00_000, down_payment: 2_00_000 };

  test.each(["2024-01-01", "2025-07-01", "2028-01-01"])("worth 10,00,000 × 0.85^years on %s", (date) => {
    const value = vehicleValueNow(car, date)!;
    expect(value.value).toBeCloseTo(10_00_000 * 0.85 ** (daysBetween("2023-01-01", date) / 365.25), 6);
    expect(value).toMatchObject({ typed: false, price: 10_00_000, down: 2_00_000, rate: 15, bought: "2023-01-01" });
  });

  test("a typed value wins; a typed rate is used", () => {
    expect(vehicleValueNow({ ...car, vehicle_value: 6_50_000 }, "2025-01-01")).toMatchObject({ value: 6_50_000, typed: true });
    expect(vehicleValueNow({ ...car, depreciation: 10 }, "2024-01-01")!.value).toBeCloseTo(10_00_000 * 0.9 ** (365 / 365.25), 6);
  });

  test("without a price or value there is none", () => {
    expect(vehicleValueNow({ ...car, on_road_price: 0 }, "2025-01-01")).toBeNull();
  });
});

describe("educationLoanStatus", () => {
  const education = {
    kind: "Education loan",
    principal: 20_00_000,
    rate: 10,
    months: 84,
    start: "2029-01-05",
    disbursals: [{ date: "2026-06-15", amount: 5_00_000 }, { date: "2027-06-15", amount: 5_00_000 }],
  };

  test("while studying", () => {
    const status = educationLoanStatus(education, "2027-12-01")!;
    expect(status).toMatchObject({ studying: true, sanctioned: 20_00_000, paidOut: 10_00_000, interestPaid: 0, emiStart: "2029-01-05" });
    expect(status.builtUp).toBeCloseTo(preEmiInterest(loanTerms(education)!, "2027-12-01"), 8);
    expect(status.firstEmi).toBeGreaterThan(0);
  });

  test("after the EMIs began: what was added to the loan", () => {
    const status = educationLoanStatus(education, "2029-06-01")!;
    const added = loanSchedule(education).find((r) => r.kind === "added")!;
    expect(status.studying).toBe(false);
    expect(status.builtUp).toBeCloseTo(added.interest, 8);
    expect(added.date).toBe(addMonths("2029-01-05", -1));
  });

  test("pre-EMI interest paid counts as interest paid", () => {
    const status = educationLoanStatus({ ...education, pre_emi: "paid" }, "2027-12-01")!;
    expect(status.builtUp).toBe(0);
    expect(status.interestPaid).toBeGreaterThan(0);
  });
});
