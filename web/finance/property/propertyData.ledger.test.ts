// Property and income records against a real ledger: the development host
// with a new vault, reached over loopback as the page reaches the shell.
import { beforeEach, describe, expect, test } from "vitest";
import { CHANGED_ELSEWHERE, dbBatch, dbExecute, dbFirst, dbQuery, saveAsset, saveIncome, saveMember } from "../../data";
import { useDevhost } from "../../data/testing/devhost";
import { addIncomeRaise, endIncome, linkToProperty, updateIncomeRow } from "../income";
import { loadPropertyParts } from "./propertyParts";
import { loadPropertyDetail, loadPropertyList } from "./propertyQueries";
import { syncPropertySummary } from "./propertySummary";
import type { PropertyEntry } from "./propertyTypes";
import {
  addEntryChange,
  deletePropertyEntry,
  deletePropertyValue,
  endPropertyEntry,
  recordPropertySale,
  editPropertyEntry,
  savePropertyEntry,
  savePropertyValue,
  setEntryOverride,
  SALE_RECORDED_ELSEWHERE,
  undoPropertySale,
} from "./propertyWrites";

useDevhost();

beforeEach(async () => {
  await dbBatch([{ sql: "DELETE FROM members" }, { sql: "DELETE FROM assets" }, { sql: "DELETE FROM income" }, { sql: "DELETE FROM documents" }]);
});

const property = (name = "Flat", data: Record<string, unknown> = {}) =>
  saveAsset({ member_id: null, type: "real_estate", name, data: { kind: "Apartment", ...data } });
const assetData = async (id: number) => {
  const row = await dbFirst<{ data: string; is_closed: number }>("SELECT data, is_closed FROM assets WHERE id = ?", [id]);
  return { data: JSON.parse(row!.data), closed: row!.is_closed };
};
const entries = (assetId: number) =>
  dbQuery<PropertyEntry & { data: string }>("SELECT * FROM property_entries WHERE asset_id = ? ORDER BY date, id", [assetId]);
const entryOf = async (assetId: number, kind: string): Promise<PropertyEntry> => {
  const row = (await entries(assetId)).find((e) => e.kind === kind)!;
  return { ...row, data: JSON.parse(row.data) };
};

describe("property entries and the asset's summary", () => {
  test("cost and value follow the entries and valuations", async () => {
    const flat = await property("Flat", { ownership_pct: 50 });
    await savePropertyEntry({ asset_id: flat, date: "2020-01-10", kind: "purchase", amount: 5_000_000, note: "" });
    await savePropertyEntry({ asset_id: flat, date: "2020-01-10", kind: "stamp_registration", amount: 300_000 });
    await savePropertyValue({ asset_id: flat, date: "2023-01-01", value: 7_950_000, source: "" });

    const { data, closed } = await assetData(flat);
    expect(data).toMatchObject({
      kind: "Apartment",
      ownership_pct: 50,
      ledger: 1,
      purchase_price: 5_300_000,
      purchase_date: "2020-01-10",
      current_value: 7_950_000,
      valued_on: "2023-01-01",
    });
    expect(closed).toBe(0);
    const stored = await entries(flat);
    expect(stored.map((e) => [e.kind, e.frequency, e.end_date, e.note, e.data])).toEqual([
      ["purchase", null, null, null, "{}"],
      ["stamp_registration", null, null, null, "{}"],
    ]);
    expect(await dbFirst("SELECT source FROM property_values WHERE asset_id = ?", [flat])).toEqual({ source: null });
  });

  test("a valuation older than the last capital entry is scaled by the cost up to its date", async () => {
    const flat = await property();
    await savePropertyEntry({ asset_id: flat, date: "2020-01-10", kind: "purchase", amount: 4_000_000 });
    await savePropertyValue({ asset_id: flat, date: "2022-01-01", value: 6_000_000 });
    await savePropertyEntry({ asset_id: flat, date: "2023-05-01", kind: "improvement", amount: 1_000_000 });
    expect((await assetData(flat)).data).toMatchObject({ purchase_price: 5_000_000, current_value: 7_500_000, valued_on: "2022-01-01" });

    await deletePropertyValue(flat, "2022-01-01");
    expect((await assetData(flat)).data).toMatchObject({ current_value: 5_000_000, valued_on: "2023-05-01" });
  });

  test("moving a valuation to another date replaces the old row in one batch", async () => {
    const flat = await property();
    await savePropertyValue({ asset_id: flat, date: "2023-01-01", value: 100, source: "Broker" });
    await savePropertyValue({ asset_id: flat, date: "2023-02-01", value: 120, source: "Broker", was: "2023-01-01" });
    await savePropertyValue({ asset_id: flat, date: "2023-02-01", value: 130, source: "Own estimate", was: "2023-02-01" });
    expect(await dbQuery("SELECT date, value, source FROM property_values WHERE asset_id = ?", [flat])).toEqual([
      { date: "2023-02-01", source: "Own estimate", value: 130 },
    ]);
  });

  test("a sale dated in the future keeps the asset open but stores closed; undoing removes it", async () => {
    const flat = await property();
    await savePropertyEntry({ asset_id: flat, date: "2020-01-10", kind: "purchase", amount: 4_000_000 });
    await recordPropertySale(flat, { date: "2999-01-01", price: 9_000_000, costs: 100_000, note: "Agreement signed" });
    expect(await assetData(flat)).toMatchObject({ closed: 0, data: { closed: { date: "2999-01-01", amount: 8_900_000 } } });

    await undoPropertySale(flat);
    await recordPropertySale(flat, { date: "2024-03-01", price: 8_000_000, costs: 0 });
    expect(await assetData(flat)).toMatchObject({ closed: 1, data: { closed: { date: "2024-03-01", amount: 8_000_000 } } });
    expect((await entries(flat)).map((e) => e.kind)).toEqual(["purchase", "sale"]);

    await undoPropertySale(flat);
    const after = await assetData(flat);
    expect(after.closed).toBe(0);
    expect(after.data.closed).toBeUndefined();
    expect((await entries(flat)).map((e) => e.kind)).toEqual(["purchase"]);
  });

  test("a recurring entry's overrides, changes and end", async () => {
    const flat = await property();
    await savePropertyEntry({
      asset_id: flat,
      date: "2024-01-05",
      kind: "maintenance",
      amount: 3000,
      frequency: "monthly",
      end_date: "",
      data: { changes: [], overrides: {} },
    });
    let maintenance = await entryOf(flat, "maintenance");
    await setEntryOverride(maintenance, "2024-03", 0);
    maintenance = await entryOf(flat, "maintenance");
    await addEntryChange(maintenance, "2024-06-01", 3500);
    maintenance = await entryOf(flat, "maintenance");
    await addEntryChange(maintenance, "2024-04-01", 3200);
    maintenance = await entryOf(flat, "maintenance");
    await addEntryChange(maintenance, "2024-06-01", 3600);
    maintenance = await entryOf(flat, "maintenance");
    expect(maintenance.data).toEqual({
      changes: [
        { from: "2024-04-01", amount: 3200 },
        { from: "2024-06-01", amount: 3600 },
      ],
      overrides: { "2024-03": 0 },
    });
    await setEntryOverride(maintenance, "2024-03", null);
    await endPropertyEntry(maintenance, "2024-12-31");
    maintenance = await entryOf(flat, "maintenance");
    expect([maintenance.end_date, maintenance.data.overrides]).toEqual(["2024-12-31", {}]);

    await editPropertyEntry(maintenance, maintenance, { ...maintenance, amount: 2800, frequency: "quarterly" });
    expect((await entries(flat)).map((e) => [e.amount, e.frequency])).toEqual([[2800, "quarterly"]]);
    await deletePropertyEntry(maintenance.id, flat);
    expect(await entries(flat)).toEqual([]);
  });

  test("syncing a missing asset does nothing", async () => {
    await expect(syncPropertySummary(99_999)).resolves.toBeUndefined();
  });
});

describe("linked loans and rents", () => {
  test("parts go to their property; closed loans and every kind of income count", async () => {
    const member = await saveMember({ name: "Asha" });
    const flat = await property("Flat");
    const plot = await property("Plot");
    await savePropertyEntry({ asset_id: flat, date: "2020-01-10", kind: "purchase", amount: 1_000_000 });
    await savePropertyValue({ asset_id: plot, date: "2023-01-01", value: 500_000 });
    const loan = await saveAsset({ member_id: member, type: "loan", name: "Home loan", data: { principal: 800_000 }, is_closed: 1 });
    const rent = await saveIncome({ member_id: member, kind: "rent", name: "Rent", amount: 20_000, frequency: "monthly", start: "2021-01-01", data: {} });
    const salary = await saveIncome({ member_id: member, kind: "salary", name: "Salary", amount: 1, frequency: "monthly", start: "2021-01-01", data: {} });
    await linkToProperty("assets", loan, flat);
    await linkToProperty("income", rent, flat);
    await linkToProperty("income", salary, plot);

    const parts = await loadPropertyParts();
    expect(parts.get(flat)!.entries.map((e) => [e.kind, e.data])).toEqual([["purchase", { changes: [], overrides: {} }]]);
    expect(parts.get(flat)!.loans).toEqual([{ id: loan, name: "Home loan", data: { principal: 800_000, property_id: flat } }]);
    expect(parts.get(flat)!.rents.map((r) => [r.id, r.amount])).toEqual([[rent, 20_000]]);
    expect(parts.get(plot)!.values.map((v) => v.value)).toEqual([500_000]);
    expect(parts.get(plot)!.rents.map((r) => r.kind)).toEqual(["salary"]);

    await linkToProperty("assets", loan, null);
    expect((await loadPropertyParts()).get(flat)!.loans).toEqual([]);
    await expect(linkToProperty("members" as "assets", member, flat)).rejects.toThrow();
    await expect(linkToProperty("assets", 99_999, flat)).rejects.toThrow(CHANGED_ELSEWHERE);
  });

  test("income rows: a raise replaces one of the same date, ending keeps the data", async () => {
    const rent = await saveIncome({ member_id: null, kind: "rent", name: "Rent", amount: 20_000, frequency: "monthly", start: "2021-01-01", data: { tenant: "R. Iyer" } });
    await addIncomeRaise(rent, "2022-01-01", 21_000);
    await addIncomeRaise(rent, "2021-06-01", 20_500);
    await addIncomeRaise(rent, "2022-01-01", 21_500);
    await endIncome(rent, "2023-12-31");
    const row = await dbFirst<{ end_date: string; data: string }>("SELECT end_date, data FROM income WHERE id = ?", [rent]);
    expect(row!.end_date).toBe("2023-12-31");
    expect(JSON.parse(row!.data)).toEqual({
      tenant: "R. Iyer",
      raises: [
        { from: "2021-06-01", amount: 20_500 },
        { from: "2022-01-01", amount: 21_500 },
      ],
    });
    await updateIncomeRow(rent, () => ({ end_date: null }));
    expect(await dbFirst("SELECT end_date FROM income WHERE id = ?", [rent])).toEqual({ end_date: null });
    await expect(updateIncomeRow(99_999, () => ({ end_date: "2024-01-01" }))).rejects.toThrow(CHANGED_ELSEWHERE);
  });
});

describe("property reads", () => {
  test("the detail of one property and the list of all", async () => {
    const flat = await property("Flat B", { use: "let_out" });
    await property("Flat A");
    await dbExecute("INSERT INTO documents(category, title, file_name, blob_id, asset_id, created_at) VALUES ('Property', 'Deed', 'd.pdf', 'b1', ?, '2024-01-01 10:00:00')", [flat]);
    await dbExecute("INSERT INTO documents(category, title, file_name, blob_id, asset_id, created_at) VALUES ('Property', 'Tax', 't.pdf', 'b2', ?, '2024-02-01 10:00:00')", [flat]);

    const detail = await loadPropertyDetail(flat);
    expect(detail!.data).toEqual({ kind: "Apartment", use: "let_out" });
    expect(detail!.parts).toEqual({ entries: [], values: [], loans: [], rents: [] });
    expect(detail!.docs.map((d) => d.title)).toEqual(["Tax", "Deed"]);
    expect(await loadPropertyDetail(99_999)).toBeNull();
    expect((await loadPropertyList()).map((p) => p.name)).toEqual(["Flat A", "Flat B"]);
  });
});

describe("two windows on one recurring cost", () => {
  const maintenance = async () => {
    const flat = await property();
    await savePropertyEntry({ asset_id: flat, date: "2025-01-05", kind: "maintenance", amount: 3_000, frequency: "monthly", data: { changes: [], overrides: {} } });
    return { flat, read: await entryOf(flat, "maintenance") };
  };

  test("a change of amount and a month corrected from copies read before either keep both", async () => {
    const { flat, read } = await maintenance();
    await setEntryOverride(read, "2025-03", 0);
    await addEntryChange(read, "2025-06-05", 3_500);
    await setEntryOverride(read, "2025-08", 4_000);
    const stored = await entryOf(flat, "maintenance");
    expect(stored.data).toEqual({ changes: [{ from: "2025-06-05", amount: 3_500 }], overrides: { "2025-03": 0, "2025-08": 4_000 } });
  });

  test("an edit of the cost saved from an old copy keeps the months corrected meanwhile", async () => {
    const { flat, read } = await maintenance();
    await setEntryOverride(read, "2025-03", 0);
    await editPropertyEntry(read, read, { ...read, amount: 3_200, data: { changes: [{ from: "2025-09-05", amount: 3_600 }], overrides: {} } });
    const stored = await entryOf(flat, "maintenance");
    expect(stored.amount).toBe(3_200);
    expect(stored.data).toEqual({ changes: [{ from: "2025-09-05", amount: 3_600 }], overrides: { "2025-03": 0 } });
  });

  test("a cost deleted in the other window is not written again", async () => {
    const { flat, read } = await maintenance();
    await deletePropertyEntry(read.id, flat);
    await expect(addEntryChange(read, "2025-06-05", 3_500)).rejects.toThrow(CHANGED_ELSEWHERE);
    expect(await entries(flat)).toEqual([]);
  });
});

describe("two windows on one property's sale", () => {
  test("the second sale is refused and the first stays, costs and all", async () => {
    const flat = await property();
    await recordPropertySale(flat, { date: "2024-03-01", price: 8_000_000, costs: 80_000 });
    await expect(recordPropertySale(flat, { date: "2024-04-01", price: 9_000_000, costs: 0 })).rejects.toThrow(SALE_RECORDED_ELSEWHERE);
    expect((await entries(flat)).map(({ kind, amount }) => [kind, amount])).toEqual([
      ["sale", 8_000_000],
      ["sale_cost", 80_000],
    ]);
  });

  test.each([
    { write: (id: number) => recordPropertySale(id, { date: "2024-03-01", price: 8_000_000, costs: 80_000 }) },
    { write: (id: number) => savePropertyEntry({ asset_id: id, date: "2024-03-01", kind: "repair", amount: 5_000 }) },
  ])("a sale or cost on a property deleted in another window says it changed, adding nothing (%#)", async ({ write }) => {
    const flat = await property();
    await dbExecute("DELETE FROM assets WHERE id = ?", [flat]);
    await expect(write(flat)).rejects.toThrow(CHANGED_ELSEWHERE);
    expect(await dbQuery("SELECT id FROM property_entries")).toEqual([]);
  });
});
