import { describe, expect, test } from "vitest";
import { actualPath, choiceLabel, flowsAfter, monthEndGrid, simulatePath, typedRate, weeklyGrid, type PathChoice } from "./whatIfPath";

const fixed: PathChoice = { kind: "rate", label: "Fixed deposit", rate: 0.07, compounding: "quarterly" };

describe("simulatePath", () => {
  test("10,000 at 7 % quarterly for a year grows to about 10,719 with XIRR about 7.19 %", () => {
    const result = simulatePath([{ date: "2024-01-01", amount: 10_000 }], fixed, [], "2024-12-31");
    expect(result.value).toBeCloseTo(10_719, -1);
    expect(result.xirr).toBeCloseTo(0.0719, 3);
    expect(result.gain).toBeCloseTo(result.value - 10_000);
  });

  test("money taken out beyond what the path holds is a shortfall", () => {
    const series = [
      { date: "2024-01-01", value: 100 },
      { date: "2024-06-01", value: 50 },
    ];
    const result = simulatePath(
      [
        { date: "2024-01-01", amount: 1000 },
        { date: "2024-06-15", amount: -800 },
      ],
      { kind: "symbol", label: "Index", symbol: "^NSEI" },
      series,
      "2024-07-31",
    );
    expect(result.withdrawn).toBeCloseTo(500);
    expect(result.shortfall).toBeCloseTo(300);
    expect(result.value).toBeCloseTo(0);
  });

  test("money put in before the series starts buys at its first price and notes the late start", () => {
    const result = simulatePath([{ date: "2020-01-10", amount: 1000 }], { kind: "mf", label: "Fund", code: "1" }, [{ date: "2021-03-01", value: 10 }, { date: "2024-01-01", value: 20 }], "2024-02-01");
    expect(result.lateStart).toBe("2021-03-01");
    expect(result.value).toBeCloseTo(2000);
  });

  test("an empty series prices everything at 0", () => {
    const result = simulatePath([{ date: "2024-01-01", amount: 1000 }], { kind: "symbol", label: "X", symbol: "X" }, [], "2024-03-01");
    expect(result).toMatchObject({ value: 0, invested: 1000, gain: -1000, lateStart: null });
  });

  test("flows after today are left out", () => {
    const result = simulatePath([{ date: "2024-01-01", amount: 1000 }, { date: "2025-01-01", amount: 5000 }], fixed, [], "2024-06-30");
    expect(result.invested).toBe(1000);
  });
});

test("the actual path takes the value function on each grid date", () => {
  const result = actualPath([{ date: "2024-01-15", amount: 1000 }, { date: "2024-03-10", amount: -200 }], () => 900, "2024-04-20");
  expect(result.points.map((point) => point.date)).toEqual(["2024-01-31", "2024-02-29", "2024-03-31", "2024-04-20"]);
  expect(result).toMatchObject({ value: 900, invested: 1000, withdrawn: 200, gain: 100, shortfall: 0, lateStart: null });
});

describe("grids", () => {
  test.each([
    ["month ends then the last day", monthEndGrid("2024-01-15", "2024-03-10"), ["2024-01-31", "2024-02-29", "2024-03-10"]],
    ["weeks then the last day", weeklyGrid("2024-01-01", "2024-01-20"), ["2024-01-01", "2024-01-08", "2024-01-15", "2024-01-20"]],
  ])("%s", (_, grid, dates) => {
    expect(grid).toEqual(dates);
  });
  test.each([
    ["month-end grid stops at 600 months", monthEndGrid("1900-01-01", "2100-01-01"), 601],
    ["weekly grid stops at 2,000 weeks", weeklyGrid("1900-01-01", "2100-01-01"), 2001],
  ])("%s", (_, grid, length) => {
    expect(grid).toHaveLength(length);
    expect(grid.at(-1)).toBe("2100-01-01");
  });
});

test.each([
  [null, "Path B", "Path B"],
  [fixed, "", "Fixed deposit 7.00%"],
  [{ kind: "symbol", label: "Nifty 50 index", symbol: "^NSEI" } as PathChoice, "", "Nifty 50 index"],
])("label of %o", (choice, fallback, label) => {
  expect(choiceLabel(choice, fallback)).toBe(label);
});

test.each([
  ["7.5", 0.075],
  ["-49.99", -0.4999],
  ["50", null],
  ["75", null],
  ["-50", null],
  ["", null],
  ["abc", null],
])("typed rate %s is %s", (text, rate) => {
  expect(typedRate(text)).toBe(rate);
});

describe("flowsAfter", () => {
  const money = [
    { date: "2020-01-01", amount: 10_000 },
    { date: "2022-06-30", amount: 5_000 },
    { date: "2023-01-01", amount: -2_000 },
  ];
  test.each([
    ["the value then comes first, then the later money", 12_500, [{ date: "2022-06-30", amount: 12_500 }, { date: "2023-01-01", amount: -2_000 }]],
    ["nothing held then gives only the later money", 0, [{ date: "2023-01-01", amount: -2_000 }]],
  ])("%s", (_, valueThen, flows) => {
    expect(flowsAfter({ value: () => valueThen, money }, "2022-06-30")).toEqual(flows);
  });
});
