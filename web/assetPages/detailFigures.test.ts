import { describe, expect, it } from "vitest";
import { assetCatalog } from "../finance";
import { assetKpis, expectedReturn, insuranceKpis, secondFigureLabel, staleBalance } from "./detailFigures";
import { holding } from "./holdingFixture";

const today = "2026-06-01";

describe("secondFigureLabel", () => {
  it.each([
    ["epf", "Contributed"],
    ["nps", "Contributed"],
    ["rd", "Paid in"],
    ["apy", "Paid in"],
    ["annuity", "Purchase price"],
    ["sgb", "Cost"],
    ["savings", "Balance"],
    ["fd", "Invested"],
    ["bond", "Invested"],
  ])("%s", (type, label) => {
    expect(secondFigureLabel(type)).toBe(label);
  });
});

describe("expectedReturn", () => {
  it.each([
    ["ppf", {}, { ppf: 0.075 }, { rate: 0.075, own: false }],
    ["ppf", { rate: 8 }, { ppf: 0.075 }, { rate: 0.08, own: true }],
    ["ppf", { rate: "" }, {}, { rate: 0.071, own: false }],
    ["epf", { rate: "8.1" }, {}, { rate: 0.081, own: true }],
    ["fd", { rate: 7 }, {}, null],
  ])("%s %o with settings %o", (type, data, rates, expected) => {
    const result = expectedReturn(type, data, rates);
    if (expected === null) expect(result).toBeNull();
    else {
      expect(result?.own).toBe(expected.own);
      expect(result?.rate).toBeCloseTo(expected.rate, 10);
    }
  });

  it("shows a PPF without its own rate at the setting as the current rate when no XIRR is known", () => {
    const m = holding("ppf", { balance: 100000, as_of: today }, {}, { xirr: null });
    const kpi = assetKpis({ m, type: assetCatalog.ppf, summary: null, rates: { ppf: 0.075 }, today })[3];
    expect(kpi).toEqual({ label: "Expected return", value: "7.50%", sub: "a year, the current rate" });
  });
});

describe("assetKpis", () => {
  it("reports a closed asset at its closing amount and date", () => {
    const m = holding("gold", { grams: 10, invested: 40000, closed: { date: "2026-02-03", amount: 70000, how: "Sold" } }, { is_closed: 1 });
    const [first, second, gain] = assetKpis({ m, type: assetCatalog.gold, summary: null, rates: {}, today });
    expect(first).toEqual({ label: "Closed at", value: "₹70,000", sub: "on 3 Feb 2026" });
    expect(second).toEqual({ label: "Cost", value: "₹40,000" });
    expect(gain.tone).toBe("gain");
  });

  it("colours a loss and shows its size on what went in", () => {
    const m = holding("other_asset", { current_value: 80, invested: 100 });
    const [, , gain, rate] = assetKpis({ m, type: assetCatalog.other_asset, summary: null, rates: {}, today });
    expect(gain).toEqual({ label: "Gain", value: "₹20", sub: "20.0% on what went in", tone: "loss" });
    expect(rate).toEqual({ label: "Rate", value: "—" });
  });

  it.each([
    [{ balance: 5, as_of: "2026-05-01" }, {}, "as of 1 May 2026"],
    [{ balance: 5, as_of: "2026-05-01" }, { estimated: true }, "estimated from the 1 May 2026 balance"],
    [{ balance: 5, as_of: "2026-05-01" }, { maturity: "2026-06-01" }, "matures 1 Jun 2026"],
  ])("a bank balance %o valued as %o reads %s", (data, values, sub) => {
    const m = holding("savings", data, {}, values);
    expect(assetKpis({ m, type: assetCatalog.savings, summary: null, rates: {}, today })[0].sub).toBe(sub);
  });
});

describe("staleBalance", () => {
  it("tells an EPF balance of 200 days ago in months", () => {
    const m = holding("epf", { balance: 500000, as_of: "2025-11-13" });
    expect(staleBalance(m, assetCatalog.epf, today)?.text).toBe(
      "Last balance ₹5,00,000 on 13 Nov 2025, 7 months ago. Values since then are estimated.",
    );
  });

  it.each([
    ["2025-12-03", {}],
    ["2025-01-01", { is_closed: 1 }],
  ])("says nothing for a balance of %s on %o", (asOf, asset) => {
    expect(staleBalance(holding("epf", { balance: 1, as_of: asOf }, asset), assetCatalog.epf, today)).toBeNull();
  });
});

describe("insuranceKpis", () => {
  it("health: sum insured, a yearly premium, the renewal and the start", () => {
    const m = holding("health", { sum_insured: 1_000_000, premium: 24000, frequency: "monthly", next_due: "2026-09-10", start: "2019-09-10" });
    expect(insuranceKpis(m, assetCatalog.health, today)).toEqual([
      { label: "Sum insured", value: "₹10.0\u00a0L", sub: "cover, not counted in net worth" },
      { label: "Premium", value: "₹24,000", sub: "a year" },
      { label: "Renewal", value: "10 Sep 2026" },
      { label: "Policy since", value: "10 Sep 2019" },
    ]);
  });

  it("term: the frequency, no next due and the cover's end", () => {
    const kpis = insuranceKpis(holding("term", { sum_assured: 2e7, premium: 1000, frequency: "monthly" }), assetCatalog.term, today);
    expect(kpis.map((k) => [k.label, k.value, k.sub])).toEqual([
      ["Sum assured", "₹2.00\u00a0Cr", "cover, not counted in net worth"],
      ["Premium", "₹1,000", "monthly"],
      ["Next due", "—", undefined],
      ["Cover ends", "—", undefined],
    ]);
  });

  it("life: a single premium is one-off and the surrender value shows the premiums paid", () => {
    const m = holding("life", { sum_assured: 5e5, premium: 1e5, frequency: "single", premiums_paid: 100000, current_value: 130000 });
    const kpis = insuranceKpis(m, assetCatalog.life, today);
    expect(kpis[1].sub).toBe("one-off");
    expect(kpis[3]).toEqual({ label: "Surrender value", value: "₹1,30,000", sub: "₹1,00,000 premiums paid" });
  });
});
