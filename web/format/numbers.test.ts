import { describe, expect, test } from "vitest";
import { formatNumber, formatPct, formatUnits, formatYearlyReturn } from "./numbers";

describe("formatNumber", () => {
  test.each([
    [1234567, 0, "12,34,567"],
    [123456789, 0, "12,34,56,789"],
    [999, 0, "999"],
    [1000, 0, "1,000"],
    [-0.3, 0, "0"],
    [-0.5, 0, "−1"],
    [-0.6, 0, "−1"],
    [0.5, 0, "1"],
    [2.5, 0, "3"],
    [-2.5, 0, "−3"],
    [-0.004, 2, "0.00"],
    [-0.005, 2, "−0.01"],
    [-1234567.891, 2, "−12,34,567.89"],
    [1.005, 2, "1.00"], // the stored double is 1.00499999999999989…
    [1.125, 2, "1.13"], // an exact tie goes away from zero
    [-1.125, 2, "−1.13"],
    [0.1 + 0.2, 2, "0.30"],
    [12, 3, "12.000"],
    [1e21, 0, "1,00,00,00,00,00,00,00,00,00,000"],
    [0.49999999999999994, 0, "0"],
  ])("%s with %i decimals is %s", (n, digits, text) => {
    expect(formatNumber(n, digits)).toBe(text);
  });

  test.each([NaN, Infinity, -Infinity])("%s is a dash", (n) => {
    expect(formatNumber(n)).toBe("—");
  });

  test("a count of decimals that is not a whole number is cut", () => {
    expect(formatNumber(1.23456, 2.9)).toBe("1.23");
    expect(formatNumber(1.5, -1)).toBe("2");
  });
});

describe("formatUnits", () => {
  test.each([
    [1234.5678, "1,234.568"],
    [123456.1, "1,23,456.1"],
    [10, "10"],
    [-5.25, "−5.25"],
    [-0.0001, "0"],
    [0.0005, "0.001"],
    [NaN, "—"],
  ])("%s is %s", (n, text) => {
    expect(formatUnits(n)).toBe(text);
  });
});

describe("formatPct", () => {
  test.each([
    [0.123, 1, "12.3%"],
    [0.12345, 2, "12.35%"], // the stored double is just above 0.12345
    [-0.05, 1, "−5.0%"],
    [0, 1, "0.0%"],
    [-0.00001, 1, "0.0%"],
    [12.5, 0, "1250%"],
    [0.071, 2, "7.10%"],
  ])("%s with %i decimals is %s", (fraction, digits, text) => {
    expect(formatPct(fraction, digits)).toBe(text);
  });

  test.each([null, undefined, NaN])("%s is a dash", (fraction) => {
    expect(formatPct(fraction)).toBe("—");
  });
});

describe("formatYearlyReturn", () => {
  test.each([
    [0.123, "12.3% a year"],
    [-0.123, "−12.3% a year"],
    [-0.27, "−27.0% a year"],
    [-0.0004, "0.0% a year"],
    [0.0997, "10.0% a year"],
    [null, "—"],
    [Infinity, "—"],
  ])("%s is %s", (rate, text) => {
    expect(formatYearlyReturn(rate)).toBe(text);
  });
});
