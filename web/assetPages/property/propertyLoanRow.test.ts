import { describe, expect, test } from "vitest";
import { propertyLoanRow } from "./propertyLoanRow";

describe("a row of the property's loans table", () => {
  const loan = {
    kind: "Home loan",
    principal: 65_00_000,
    rate: 8.4,
    disbursed_on: "2019-06-20",
    start: "2019-08-05",
    months: 240,
    rate_changes: [
      { from: "2020-06-01", rate: 6.95, effect: "tenure" },
      { from: "2025-07-01", rate: 7.9, effect: "tenure" },
    ],
  };

  test.each([
    { date: "2019-12-16", under: "Home loan · 8.40% · from 20 Jun 2019" },
    { date: "2025-06-30", under: "Home loan · 6.95% · from 20 Jun 2019" },
    { date: "2026-12-16", under: "Home loan · 7.90% · from 20 Jun 2019" },
  ])("on $date: the rate then and the first payout as its start", ({ date, under }) => {
    expect(propertyLoanRow(loan, date).under).toBe(under);
  });

  test("a loan without a payout or a first EMI shows no start", () => {
    expect(propertyLoanRow({ kind: "Home loan", rate: 9 }, "2026-12-16").under).toBe("Home loan · 9.00%");
  });
});
