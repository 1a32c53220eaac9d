import { describe, expect, test } from "vitest";
import { addDays, DAY_MS, parseIsoDate } from "../../format";
import { seededRandom } from "../testing/seededRandom";
import { flowsByDate } from "./flowsByDate";
import { type CashFlow, xirr, xnpv, xnpvDerivative } from "./xirr";

const flows = (...pairs: [string, number][]): CashFlow[] => pairs.map(([date, amount]) => ({ date, amount }));

describe("xirr", () => {
  test.each([
    ["a 10% gain over a leap year", flows(["2024-01-01", -100], ["2025-01-01", 110]), 1.1 ** (365 / 366) - 1],
    ["a 90% loss found by bisection", flows(["2024-01-01", -100], ["2025-01-01", 10]), 0.1 ** (365 / 366) - 1],
    [
      "zero and non-numeric amounts are dropped",
      [...flows(["2024-01-01", -100], ["2024-06-01", 0]), { date: "2024-07-01", amount: "5" as unknown as number }, ...flows(["2025-01-01", 110])],
      1.1 ** (365 / 366) - 1,
    ],
    ["flows in any order", flows(["2025-01-01", 110], ["2024-01-01", -100]), 1.1 ** (365 / 366) - 1],
  ])("%s", (_, cashFlows, rate) => {
    expect(xirr(cashFlows)).toBeCloseTo(rate, 6);
  });

  test.each([
    ["flows all on one day", flows(["2024-01-01", -100], ["2024-01-01", 110])],
    ["money put in only", flows(["2024-01-01", -100], ["2025-01-01", -10])],
    ["money received only", flows(["2024-01-01", 100], ["2025-01-01", 10])],
    ["a single flow", flows(["2024-01-01", -100])],
    ["no flows", []],
    ["one flow left after dropping zeros", flows(["2024-01-01", -100], ["2025-01-01", 0])],
    ["no total loss: the first flow is money received", flows(["2024-01-01", 100], ["2024-07-01", -5], ["2025-01-01", 10])],
  ])("%s gives null", (_, cashFlows) => {
    expect(xirr(cashFlows)).toBeNull();
  });

  test("a total loss without a root in range is −0.9999", () => {
    expect(xirr(flows(["2024-01-01", -100], ["2024-07-01", 5], ["2025-01-01", -10]))).toBe(-0.9999);
  });

  test("a family's many flows do not overflow the engine's argument limit", () => {
    // 150,000 one-rupee instalments over a year, then what they grew to: more
    // flows than any engine accepts as spread arguments.
    const instalments = Array.from({ length: 150_000 }, (_, i) => ({
      date: addDays("2024-01-01", i % 365),
      amount: -1,
    }));
    const result = xirr([...instalments, { date: "2025-06-30", amount: 165_000 }]);
    expect(result).not.toBeNull();
    expect(result!).toBeGreaterThan(0);
  });

  test("flows with an unreadable date are left out", () => {
    expect(xirr(flows(["2024-01-01", -100], ["someday", 500], ["2025-01-01", 110]))).toBeCloseTo(1.1 ** (365 / 366) - 1, 6);
  });

  test("xnpv and its derivative", () => {
    const timed = [{ t: 0, a: -100 }, { t: 1, a: 110 }];
    expect(xnpv(0.1, timed)).toBeCloseTo(0, 12);
    expect(xnpvDerivative(0.1, timed)).toBeCloseTo(-110 / 1.1 ** 2, 12);
  });

  test("property: flows built from a known rate give that rate back", () => {
    const random = seededRandom(20240101);
    for (let run = 0; run < 200; run++) {
      const rate = random.between(-0.6, 1.5);
      const start = addDays("2015-01-01", random.int(0, 3000));
      const deposits = Array.from({ length: random.int(1, 12) }, () => ({
        date: addDays(start, random.int(0, 2500)),
        amount: -random.between(100, 1_00_000),
      }));
      deposits[0].date = start;
      // Money put in before the end only: one change of sign keeps the root unique.
      const end = addDays(start, 2500 + random.int(1, 1500));
      // The same year count xirr uses: local midnights, unrounded.
      const years = (date: string) => (parseIsoDate(end).getTime() - parseIsoDate(date).getTime()) / DAY_MS / 365;
      const worth = deposits.reduce((sum, d) => sum - d.amount * (1 + rate) ** years(d.date), 0);
      const found = xirr([...deposits, { date: end, amount: worth }]);
      expect(found, `run ${run}: rate ${rate}`).not.toBeNull();
      expect(Math.abs(found! - rate), `run ${run}: rate ${rate}`).toBeLessThan(1e-6);
    }
  });
});

describe("flowsByDate", () => {
  test("sums each date across the lists, in the order the dates first come, and leaves the lists as they were", () => {
    const first = flows(["2024-03-01", -100], ["2024-01-01", -50], ["2024-03-01", 30]);
    const second = flows(["2024-01-01", -0], ["2024-05-01", -0], ["2024-03-01", 5]);
    expect(flowsByDate([first, second])).toEqual(flows(["2024-03-01", -65], ["2024-01-01", -50], ["2024-05-01", 0]));
    expect(Object.is(flowsByDate([second])[1].amount, 0)).toBe(true);
    expect(first).toEqual(flows(["2024-03-01", -100], ["2024-01-01", -50], ["2024-03-01", 30]));
  });
});
