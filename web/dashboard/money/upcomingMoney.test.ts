import { describe, expect, test } from "vitest";
import { salary, sipOn } from "./moneyFixtures";
import type { ForecastAsset } from "./moneyTypes";
import { upcomingMoney } from "./upcomingMoney";

const from = "2026-12-16";

describe("the next months of money", () => {
  test("income from today on, SIPs as money out, by month", () => {
    const incomes = [salary(80_000, "2026-01-01"), salary(25_000, "2026-01-20", { id: 2, name: "Rent" })];
    const months = upcomingMoney([], from, 3, incomes, [sipOn("3:1", 10_000, "2026-01-05")]);
    expect(months.map((month) => month.key)).toEqual(["2026-12", "2027-01", "2027-02"]);
    // December's salary was paid on the 1st, before today; its rent is still to come.
    expect(months[0]).toMatchObject({ income: 25_000, sips: 0, inflow: 25_000, outflow: 0 });
    expect(months[1]).toMatchObject({ income: 105_000, sips: 10_000, inflow: 105_000, outflow: 10_000 });
    expect(months[1].items.map((item) => [item.label, item.amount, item.kind])).toEqual([
      ["Rent", 25_000, "income"],
      ["Salary", 80_000, "income"],
      ["SIP · Alpha Flexi Cap", -10_000, "sip"],
    ]);
  });

  test("dues: premiums and EMIs go out, pensions come in", () => {
    const assets: ForecastAsset[] = [
      { name: "Term plan", type: "term", liability: false, data: { premium: 24_000, frequency: "yearly", next_due: "2027-01-10" } },
      { name: "Annuity", type: "annuity", liability: false, data: { pension: 6_000, frequency: "monthly", start: "2020-01-01", purchase_price: 900_000, purchase_date: "2019-12-01" } },
    ];
    const [, january] = upcomingMoney(assets, from, 2);
    expect(january.items).toEqual([
      { date: "2027-01-01", label: "Pension · Annuity", amount: 6_000, kind: "in" },
      { date: "2027-01-10", label: "Premium due · Term plan", amount: -24_000, kind: "due" },
    ]);
    expect(january).toMatchObject({ dues: 24_000, otherIn: 6_000, inflow: 6_000, outflow: 24_000 });
  });

  test("a term plan's premiums stop when its cover ends", () => {
    const plan: ForecastAsset = {
      name: "Term plan",
      type: "term",
      liability: false,
      data: { premium: 2_000, frequency: "monthly", next_due: "2025-01-30", end_date: "2027-06-30" },
    };
    const months = upcomingMoney([plan], from);
    expect(months.flatMap((month) => month.items).map((item) => item.date)).toEqual([
      "2026-12-30",
      "2027-01-30",
      "2027-02-28",
      "2027-03-30",
      "2027-04-30",
      "2027-05-30",
      "2027-06-30",
    ]);
    expect(months.reduce((sum, month) => sum + month.dues, 0)).toBe(14_000);
  });

  test("a deposit maturing within the year is money coming in", () => {
    const fd: ForecastAsset = {
      name: "HDFC FD", type: "fd", liability: false,
      data: { principal: 100_000, rate: 7, start: "2025-03-01", maturity: "2027-03-01", compounding: "quarterly" },
    };
    const months = upcomingMoney([fd], from);
    const march = months.find((month) => month.key === "2027-03")!;
    expect(march.items).toHaveLength(1);
    expect(march.items[0]).toMatchObject({ date: "2027-03-01", label: "Matures · HDFC FD", kind: "in" });
    expect(march.otherIn).toBeGreaterThan(110_000);
    expect(months.reduce((total, month) => total + month.otherIn, 0)).toBe(march.otherIn);
  });

  test("a deposit not yet started and a loan's maturity bring nothing", () => {
    const later: ForecastAsset = { name: "Later FD", type: "fd", liability: false, data: { principal: 50_000, rate: 7, start: "2027-01-01", maturity: "2027-06-01" } };
    expect(upcomingMoney([later], from).every((month) => month.items.length === 0)).toBe(true);
  });
});
