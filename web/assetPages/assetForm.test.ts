import { describe, expect, it } from "vitest";
import { assetCatalog } from "../finance";
import type { Asset } from "../data";
import {
  addNoun,
  assetSaveInput,
  changeFormValue,
  fieldLayout,
  initialFormData,
  propertyOpening,
  readAssetForm,
  withoutStampDuty,
} from "./assetForm";

const row = (type: string, data: object, extra: Partial<Asset> = {}): Asset => ({
  id: 7,
  member_id: 2,
  type,
  name: "Kept",
  institution: "SBI",
  currency: "INR",
  data: JSON.stringify(data),
  nominee: "Asha",
  maturity_date: null,
  is_closed: 0,
  notes: null,
  created_at: "",
  updated_at: "",
  ...extra,
});

const header = { name: "  Flat  ", institution: " ", memberId: 3, nominee: "", currency: "INR", notes: "" };

describe("readAssetForm", () => {
  it("names the missing field without its bracketed part, and asks for a choice on a select", () => {
    const { errors } = readAssetForm(assetCatalog.gold, {}, { form: "" });
    expect(errors).toEqual({ grams: "Enter the weight" });
    const term = readAssetForm(assetCatalog.term, {}, { frequency: "" });
    expect(term.errors).toEqual({ sum_assured: "Enter the sum assured", premium: "Enter the premium" });
  });

  it("stores numbers parsed, refuses text and percent slips", () => {
    const { data, errors } = readAssetForm(assetCatalog.fd, {}, {
      principal: "1.5 L",
      rate: "0.07",
      start: "2024-01-01",
      maturity: "2025-01-01",
      compounding: "quarterly",
    });
    expect(data.principal).toBe(150000);
    expect(errors.rate).toBe("0.07% looks low. Enter the rate as a percent: 7 for 7%");
    expect(readAssetForm(assetCatalog.gold, {}, { grams: "ten" }).errors.grams).toBe("Enter a number");
  });

  it("keeps a property share of 100 and stores it as a number", () => {
    const { data, errors } = readAssetForm(assetCatalog.real_estate, {}, {
      purchase_price: "50,00,000",
      purchase_date: "2020-05-01",
      current_value: "80 L",
      ownership_pct: "100",
    });
    expect(errors).toEqual({});
    expect(data).toMatchObject({ purchase_price: 5000000, current_value: 8000000, ownership_pct: 100 });
  });

  it("carries over keys the type has no field for, drops hidden fields", () => {
    const initial = { terms: [{ start: "2023-01-01" }], closed: { date: "2024-01-01" }, property_id: 4, payout_freq: "monthly" };
    const { data } = readAssetForm(assetCatalog.fd, initial, {
      ...initial,
      principal: 100000,
      rate: 7,
      start: "2024-01-01",
      maturity: "2025-01-01",
      payout: "cumulative",
    });
    expect(data.terms).toEqual(initial.terms);
    expect(data.closed).toEqual(initial.closed);
    expect(data).not.toHaveProperty("payout_freq");
  });

  it.each([
    ["2024-01-01", "Must be after the opening date"],
    ["2023-06-01", "Must be after the opening date"],
    ["2024-01-02", undefined],
  ])("maturity %s after a 2024-01-01 start", (maturity, expected) => {
    const { errors } = readAssetForm(assetCatalog.fd, {}, { principal: 1, rate: 7, start: "2024-01-01", maturity });
    expect(errors.maturity).toBe(expected);
  });
});

describe("initial data and kinds", () => {
  it("lays presets over the defaults of a new asset, and reads the row when editing", () => {
    const data = initialFormData(assetCatalog.real_estate, null, { kind: "Plot", use: "vacant" });
    expect(data).toMatchObject({ kind: "Plot", use: "vacant", ownership_pct: 100, area_unit: "sq ft" });
    expect(typeof data.valued_on).toBe("string");
    expect(initialFormData(assetCatalog.gold, row("gold", { grams: 10 }))).toEqual({ grams: 10 });
  });

  it("a new loan takes the presets of the kind picked, an edited one does not", () => {
    const start = { kind: "Home loan", months: 240, rate_type: "floating" };
    expect(changeFormValue(assetCatalog.loan, true, start, "kind", "Car loan")).toMatchObject({ kind: "Car loan", months: 60, rate_type: "fixed" });
    expect(changeFormValue(assetCatalog.loan, false, start, "kind", "Car loan")).toMatchObject({ kind: "Car loan", months: 240 });
  });

  it.each([
    [{ kind: "Car loan" }, "car loan"],
    [{ kind: "Other loan" }, "loan"],
  ])("a loan of %o is added as %s", (data, noun) => {
    expect(addNoun(assetCatalog.loan, data)).toBe(noun);
  });

  it("puts the id field after top fields, before the others", () => {
    const layout = fieldLayout(assetCatalog.term, {});
    expect(layout.idField?.key).toBe("policy_no");
    expect(layout.rest.map((field) => field.key)).not.toContain("policy_no");
    expect(fieldLayout(assetCatalog.loan, {}).top.map((field) => field.key)).toEqual(["kind"]);
  });
});

describe("assetSaveInput", () => {
  it("trims the name, drops an empty institution and keeps a hidden nominee and the closed mark", () => {
    const input = assetSaveInput(assetCatalog.real_estate, row("real_estate", {}, { is_closed: 1 }), header, { kind: "Apartment" });
    expect(input).toMatchObject({ id: 7, name: "Flat", institution: null, nominee: "Asha", is_closed: 1, member_id: 3, notes: null });
  });

  it("clears a shown nominee left blank and writes a bank account's currency into its data", () => {
    const input = assetSaveInput(assetCatalog.savings, null, { ...header, institution: " HDFC ", currency: "USD" }, { balance: 10 });
    expect(input).toMatchObject({ id: null, institution: "HDFC", nominee: null, currency: "USD", data: { balance: 10, currency: "USD" } });
  });
});

describe("propertyOpening", () => {
  it("writes a purchase and no valuation without a stamp duty or a value", () => {
    expect(propertyOpening({ purchase_price: 4000000, purchase_date: "2021-03-01", stamp_duty: 0 }, "2026-01-01")).toEqual({
      entries: [{ date: "2021-03-01", kind: "purchase", amount: 4000000 }],
      valuation: null,
    });
  });

  it("writes the stamp duty beside the purchase and values on today when no date was given", () => {
    const opening = propertyOpening({ purchase_price: 1, purchase_date: "2021-03-01", stamp_duty: 2, current_value: 3, valued_on: "" }, "2026-01-01");
    expect(opening?.entries.map((entry) => entry.kind)).toEqual(["purchase", "stamp_registration"]);
    expect(opening?.valuation).toEqual({ date: "2026-01-01", value: 3, source: "Own estimate" });
  });

  it("leaves a property that keeps its entries alone", () => {
    expect(propertyOpening({ ledger: 1, purchase_price: 5 }, "2026-01-01")).toBeNull();
    expect(withoutStampDuty({ stamp_duty: 5, kind: "Plot" })).toEqual({ kind: "Plot" });
  });
});
