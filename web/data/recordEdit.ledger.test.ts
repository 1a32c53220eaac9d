// A dialog's edit saved on a real ledger after another window changed or
// deleted the row it read.
import { expect, test } from "vitest";
import { type Asset, changeAsset, deleteAsset, editAsset, saveAsset } from "./assets";
import { CHANGED_ELSEWHERE } from "./mergeEdit";
import { dbExecute, dbFirst } from "./sql";
import { useDevhost } from "./testing/devhost";

useDevhost();

const read = async (id: number) => (await dbFirst<Asset>("SELECT * FROM assets WHERE id = ?", [id]))!;
const fd = { member_id: null, type: "fd", name: "HDFC FD", institution: "HDFC Bank", data: { principal: 100_000, rate: 7.1, tds: null, maturity: "2027-01-01" } };

test("an edit from a copy read before another window redeemed the FD keeps the redemption and changes only its own field", async () => {
  const id = await saveAsset(fd);
  const opened = await read(id);
  await dbExecute("UPDATE assets SET is_closed = 1, data = json_set(data, '$.closed', json('{\"date\":\"2026-06-01\"}')) WHERE id = ?", [id]);

  await editAsset(opened, fd, { ...fd, name: "HDFC FD 2027" });

  const stored = await read(id);
  expect([stored.name, stored.is_closed]).toEqual(["HDFC FD 2027", 1]);
  expect(JSON.parse(stored.data)).toEqual({ ...fd.data, closed: { date: "2026-06-01" } });
});

test("an unchanged save leaves the row byte for byte, its stamp too", async () => {
  const id = await saveAsset(fd);
  await dbExecute("UPDATE assets SET updated_at = '2020-01-01 00:00:00', data = ? WHERE id = ?", ['{"rate":7.1,  "principal":100000}', id]);
  const opened = await read(id);
  await editAsset(opened, { ...fd, currency: "INR" }, { ...fd, currency: "INR" });
  await changeAsset(id, ({ data }) => ({ data: { ...data } }));
  expect(await read(id)).toEqual(opened);
});

test.each([
  { name: "the other window changed the same field", meanwhile: (id: number) => dbExecute("UPDATE assets SET name = 'Renamed' WHERE id = ?", [id]) },
  { name: "the other window deleted it", meanwhile: (id: number) => deleteAsset(id) },
])("an edit is refused and nothing written when $name", async ({ meanwhile }) => {
  const id = await saveAsset(fd);
  const opened = await read(id);
  await meanwhile(id);
  const before = await dbFirst("SELECT * FROM assets WHERE id = ?", [id]);
  await expect(editAsset(opened, fd, { ...fd, name: "HDFC FD 2027" })).rejects.toThrow(CHANGED_ELSEWHERE);
  expect(await dbFirst("SELECT * FROM assets WHERE id = ?", [id])).toEqual(before);
});

test("deleting a row already deleted says so", async () => {
  const id = await saveAsset(fd);
  await deleteAsset(id);
  await expect(deleteAsset(id)).rejects.toThrow(CHANGED_ELSEWHERE);
});
