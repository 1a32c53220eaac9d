// Deleting a property keeps the loans and rents that were linked to it: they
// lose their link in the same transaction that deletes the asset, whose
// entries and valuations go with it.
import { dbBatch } from "../../data";

export async function deleteProperty(id: number): Promise<void> {
  const linked = "CAST(json_extract(data, '$.property_id') AS INTEGER) = ?";
  await dbBatch([
    { sql: `UPDATE assets SET data = json_remove(data, '$.property_id') WHERE type = 'loan' AND ${linked}`, params: [id] },
    { sql: `UPDATE income SET data = json_remove(data, '$.property_id') WHERE ${linked}`, params: [id] },
    { sql: "DELETE FROM assets WHERE id = ?", params: [id] },
  ]);
}
