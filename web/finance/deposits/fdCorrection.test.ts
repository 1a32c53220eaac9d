import { describe, expect, test } from "vitest";
import { correctFdTerm, undoFdRenewal } from "./fdCorrection";

const data = {
  history: [
    { principal: 1_00_000, rate: 7, start: "2021-01-01", maturity: "2022-01-01", maturity_value: 1_07_000, renewed_on: "2022-01-01" },
    { principal: 1_07_000, rate: 7, start: "2022-01-01", maturity: "2023-01-01", maturity_value: 1_14_490, renewed_on: "2023-01-01" },
  ],
  principal: 1_14_490,
  rate: 7.5,
  start: "2023-01-01",
  maturity: "2024-01-01",
};
const edit = { principal: "1,07,000", rate: 7.25, received: 1_14_000, tds: 500, start: "2022-01-02", maturity: "2023-01-02", renewed_on: "2023-01-02" };

describe("correctFdTerm", () => {
  test.each<[string, number, Record<string, unknown>, Record<string, unknown>, string]>([
    ["an index outside the history", 2, {}, data, "That term isn't in the history"],
    ["a negative index", -1, {}, data, "That term isn't in the history"],
    ["no amount", 1, { principal: "" }, data, "Enter the deposit amount"],
    ["a rate of 0", 1, { rate: 0 }, data, "Enter a rate between 0 and 50%"],
    ["a rate of 50.01", 1, { rate: 50.01 }, data, "Enter a rate between 0 and 50%"],
    ["nothing received", 1, { received: 0 }, data, "Enter what the term paid out"],
    ["negative TDS", 1, { tds: -1 }, data, "TDS can't be negative"],
    ["no maturity", 1, { maturity: "" }, data, "Maturity must be after the start"],
    ["maturity on the start", 1, { maturity: "2022-01-02" }, data, "Maturity must be after the start"],
    ["no renewal", 1, { renewed_on: "" }, data, "The renewal can't be before the term started"],
    ["renewal before the start", 1, { renewed_on: "2022-01-01" }, data, "The renewal can't be before the term started"],
    ["renewal after redemption", 1, {}, { ...data, closed: { date: "2023-01-01", amount: 1 } }, "The renewal can't be after the FD was redeemed"],
    ["start not after the previous term's", 1, { start: "2021-01-01" }, data, "The start must be after the previous term's start"],
    ["renewal on the next term's maturity", 1, { renewed_on: "2024-01-01", maturity: "2024-06-01" }, data, "The renewal must be before the next term matures"],
    ["renewal after the next history term's maturity", 0, { start: "2021-01-01", maturity: "2022-01-01", renewed_on: "2023-01-01" }, data, "The renewal must be before the next term matures"],
  ])("refuses %s", (_, index, change, deposit, message) => {
    expect(correctFdTerm(deposit, index, { ...edit, ...change })).toBe(message);
  });

  test("a rate of 50 is accepted", () => {
    expect(typeof correctFdTerm(data, 1, { ...edit, rate: 50 })).toBe("object");
  });

  test("the last history term: neighbours follow its dates; the input is untouched", () => {
    const before = JSON.stringify(data);
    const result = correctFdTerm(data, 1, edit) as typeof data;
    expect(JSON.stringify(data)).toBe(before);
    expect(result.history[1]).toEqual({
      principal: 1_07_000,
      rate: 7.25,
      start: "2022-01-02",
      maturity: "2023-01-02",
      maturity_value: 1_14_500,
      tds: 500,
      renewed_on: "2023-01-02",
    });
    expect(result.history[0].renewed_on).toBe("2022-01-02");
    expect(result.start).toBe("2023-01-02");
  });

  test("an earlier term moves the next history term's start", () => {
    const result = correctFdTerm(data, 0, { ...edit, start: "2021-01-01", maturity: "2022-01-01", renewed_on: "2022-01-03" }) as typeof data;
    expect(result.history[1].start).toBe("2022-01-03");
    expect(result.start).toBe("2023-01-01");
  });
});

describe("undoFdRenewal", () => {
  test("the last history term becomes the current term again", () => {
    const renewed = { ...data, compounding: "monthly" };
    const result = undoFdRenewal(renewed);
    expect(result).toEqual({
      history: [data.history[0]],
      principal: 1_07_000,
      rate: 7,
      start: "2022-01-01",
      maturity: "2023-01-01",
    });
  });

  test("an emptied history is removed; without history nothing changes", () => {
    const once = { history: [{ principal: 1, start: "2020-01-01", payout: "payout", tds: 3 }], principal: 2, start: "2021-01-01", payout: "cumulative" };
    expect(undoFdRenewal(once)).toEqual({ principal: 1, start: "2020-01-01", payout: "payout" });
    const plain = { principal: 5 };
    expect(undoFdRenewal(plain)).toBe(plain);
    // The maturity amount an import kept for the term taken back goes with it.
    expect(undoFdRenewal({ ...once, maturity_value: 2.2 })).toEqual({ principal: 1, start: "2020-01-01", payout: "payout" });
  });
});
