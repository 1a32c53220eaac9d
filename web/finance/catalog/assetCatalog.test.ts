import { describe, expect, test } from "vitest";
import { loanEmiDue, loanOutstanding, loanSchedule } from "../loans";
import { assetCatalog, assetCatalogList, assetTypeOf, hasNomineeFlag, institutionField } from "./assetCatalog";
import type { ValuationContext } from "./assetCatalogTypes";
import { assetPagePath, categoryPages, categoryTitles } from "./assetCategories";
import { assetClasses } from "./assetClasses";

const context: ValuationContext = { asOf: "2025-06-15", goldPerGram: 9000, fx: () => 1, rates: {} };

test("the 19 types in picker order, each in a known bucket", () => {
  expect(assetCatalogList.map((t) => t.type)).toEqual([
    "fd", "rd", "ppf", "epf", "nps", "ssy", "annuity", "apy", "small_saving", "bond", "savings",
    "real_estate", "gold", "sgb", "other_asset", "term", "health", "life", "loan",
  ]);
  const buckets = new Set(assetClasses.map((c) => c.key));
  for (const type of assetCatalogList) {
    expect(buckets.has(type.bucket), type.type).toBe(true);
    expect(assetCatalog[type.type]).toBe(type);
    if (type.idField) expect(type.fields.some((f) => f.key === type.idField), type.type).toBe(true);
  }
  expect(assetCatalogList.filter((t) => !t.close).map((t) => t.type)).toEqual(["fd", "small_saving", "real_estate"]);
});

test.each([
  ["fd", {}, { label: "Bank / NBFC", placeholder: "HDFC Bank" }],
  ["real_estate", {}, null],
  ["gold", { form: "Jewellery" }, null],
  ["gold", { form: "Gold ETF (manual)" }, { label: "Platform", placeholder: "MMTC-PAMP, SafeGold, broker…" }],
  ["other_asset", {}, { label: "Where it's held", optional: true }],
  ["crypto_wallet", {}, null],
])("institutionField(%s, %j)", (type, data, field) => expect(institutionField(type, data)).toEqual(field));

test.each([
  ["fd", true],
  ["health", false],
  ["real_estate", false],
  ["loan", false],
  ["unknown", false],
])("hasNomineeFlag(%s) = %s", (type, flag) => expect(hasNomineeFlag(type)).toBe(flag));

test("an asset row whose type is not one of the 19 has no catalog entry", () => {
  expect(assetTypeOf("crypto_wallet")).toBeNull();
  expect(assetTypeOf("toString")).toBeNull();
});

describe("categories", () => {
  test("pages and their labels", () => {
    expect(categoryPages).toEqual({
      fixed: { path: "/fixed", label: "Fixed income" },
      property: { path: "/property", label: "Property & gold" },
      insurance: { path: "/insurance", label: "Insurance" },
      loan: { path: "/loans", label: "Loans" },
    });
    expect(categoryTitles.loan.blurb).toBe("Home, car and personal loans. Outstanding balances reduce your net worth.");
  });

  test.each([
    ["loan", 7, "/loans/7"],
    ["sgb", 8, "/property/8"],
    ["health", 9, "/insurance/9"],
    ["ppf", 10, "/fixed/10"],
    ["mystery", 11, "/fixed/11"],
  ])("assetPagePath of a %s", (type, id, path) => expect(assetPagePath({ asset: { id, type } })).toBe(path));
});

describe("loans", () => {
  const loan = { kind: "Home loan", principal: 2_000_000, rate: 8.5, months: 240, start: "2025-01-05" };
  const loanType = assetCatalog.loan;

  test("with outstanding typed as 0 the loan is worth 0 and not estimated", () => {
    expect(loanType.value({ ...loan, outstanding: 0 }, context)).toEqual({ value: 0, invested: 2_000_000 });
    expect(loanType.value({ ...loan, outstanding: "0" }, context)).toEqual({ value: 0, invested: 2_000_000 });
  });

  test("with outstanding left empty its worked-out balance is used, as an estimate", () => {
    const data = { ...loan, outstanding: "" };
    expect(loanType.value(data, context)).toEqual({ value: loanOutstanding(data, "2025-06-15", "2025-06-15"), invested: 2_000_000, estimated: true });
    expect(loanType.liability).toBe(true);
  });

  test("maturity is the schedule's last row; the next EMI is the first on or after the date", () => {
    expect(loanType.maturity?.(loan)).toBe("2044-12-05");
    const next = loanType.nextDue?.(loan, "2025-06-06");
    expect(next).toMatchObject({ date: "2025-07-05", label: "EMI" });
    expect(next?.amount).toBeCloseTo(loanSchedule(loan)[0].emi);
    expect(loanType.maturity?.({ principal: 0 })).toBeNull();
    expect(loanType.value({ principal: "5,00,000" }, context)).toMatchObject({ invested: 500_000 });
  });

  test("a card EMI's next due is what leaves the bank, as the loans page shows it: the EMI and 18 % GST on that month's interest", () => {
    // ₹60,000 at 15 %: the first month's interest is ₹750, its GST ₹135.
    const card = { kind: "Consumer EMI", principal: 60_000, rate: 15, months: 6, start: "2025-02-01", gst_on_interest: "yes" };
    const due = loanType.nextDue?.(card, "2025-01-20");
    expect(due?.date).toBe("2025-02-01");
    expect(due?.amount).toBeCloseTo(loanSchedule(card)[0].emi + 135, 6);
    expect(due?.amount).toBe(loanEmiDue(card, "2025-01-20"));
  });
});
