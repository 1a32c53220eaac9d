// Deleting a property on a real ledger (the development host over loopback).
import { expect, test } from "vitest";
import { dbBatch, dbExecute, dbFirst, dbQuery, saveAsset, saveDocument, saveIncome } from "../../data";
import { useDevhost } from "../../data/testing/devhost";
import { deleteProperty } from "./deleteProperty";

useDevhost();

test("a deleted property takes its entries and valuations; its loans, rents and documents stay, unlinked", async () => {
  await dbBatch([{ sql: "DELETE FROM assets" }, { sql: "DELETE FROM income" }, { sql: "DELETE FROM documents" }]);
  const flat = await saveAsset({ member_id: null, type: "real_estate", name: "Flat", data: { kind: "Apartment" } });
  const other = await saveAsset({ member_id: null, type: "real_estate", name: "Plot", data: { kind: "Plot" } });
  const loan = await saveAsset({ member_id: null, type: "loan", name: "Home loan", data: { principal: 100, property_id: flat, note: "kept" } });
  const otherLoan = await saveAsset({ member_id: null, type: "loan", name: "Plot loan", data: { principal: 100, property_id: other } });
  const rent = await saveIncome({ member_id: null, kind: "rent", name: "Rent · Flat", amount: 1, frequency: "monthly", start: "2025-01-01", data: { property_id: flat, tenant: "A" } });
  const doc = await saveDocument({ category: "Property", title: "Deed", file_name: "deed.pdf", blob_id: "b1", asset_id: flat });
  await dbExecute("INSERT INTO property_entries(asset_id, date, kind, amount) VALUES (?, '2025-01-01', 'purchase', 10)", [flat]);
  await dbExecute("INSERT INTO property_values(asset_id, date, value) VALUES (?, '2025-06-01', 20)", [flat]);

  await deleteProperty(flat);

  expect(await dbQuery("SELECT id FROM assets WHERE id = ?", [flat])).toEqual([]);
  expect(await dbQuery("SELECT id FROM property_entries WHERE asset_id = ?", [flat])).toEqual([]);
  expect(await dbQuery("SELECT date FROM property_values WHERE asset_id = ?", [flat])).toEqual([]);
  expect(JSON.parse((await dbFirst<{ data: string }>("SELECT data FROM assets WHERE id = ?", [loan]))!.data)).toEqual({ principal: 100, note: "kept" });
  expect(JSON.parse((await dbFirst<{ data: string }>("SELECT data FROM assets WHERE id = ?", [otherLoan]))!.data).property_id).toBe(other);
  expect(JSON.parse((await dbFirst<{ data: string }>("SELECT data FROM income WHERE id = ?", [rent]))!.data)).toEqual({ tenant: "A" });
  expect(await dbQuery("SELECT asset_id FROM documents WHERE id = ?", [doc])).toEqual([{ asset_id: null }]);
});
