// A deleted member against a real ledger: nothing keyed by their id outlives
// them, and their id is never given to the next member.
import { beforeEach, describe, expect, test } from "vitest";
import { useDevhost } from "./testing/devhost";
import { CHANGED_ELSEWHERE } from "./mergeEdit";
import { deleteMember, saveMember } from "./members";
import { getSetting, setSetting } from "./settings";
import { dbBatch, dbQuery } from "./sql";

useDevhost();

beforeEach(async () => {
  await dbBatch([{ sql: "DELETE FROM members" }, { sql: "DELETE FROM snapshots" }, { sql: "DELETE FROM settings WHERE key='tax_entries'" }]);
});

const snapshot = (memberId: number) => ({
  sql: "INSERT INTO snapshots(date, member_id, assets, liabilities, invested) VALUES ('2026-01-01', ?, 100, 0, 100)",
  params: [memberId],
});
const snapshotMembers = async () =>
  (await dbQuery<{ member_id: number }>("SELECT member_id FROM snapshots ORDER BY member_id")).map((row) => row.member_id);

describe("deleting a member", () => {
  test("takes their snapshots and tax amounts, and the next member gets a new id with neither", async () => {
    const kept = await saveMember({ name: "Asha" });
    const gone = await saveMember({ name: "Ravi" });
    await dbBatch([snapshot(0), snapshot(kept), snapshot(gone)]);
    await setSetting(
      "tax_entries",
      JSON.stringify({ [`${gone}:2025`]: { "80c": 150000 }, [`${kept}:2025`]: { "80d": 25000 }, [`${gone}:2024`]: { "80c": 1 } }),
    );

    await deleteMember(gone);
    const added = await saveMember({ name: "Meera" });

    expect(added).toBeGreaterThan(gone);
    expect(await snapshotMembers()).toEqual([0, kept]);
    expect(JSON.parse((await getSetting("tax_entries"))!)).toEqual({ [`${kept}:2025`]: { "80d": 25000 } });
  });

  test("a member another window deleted first is refused with the sentence", async () => {
    const gone = await saveMember({ name: "Ravi" });
    await deleteMember(gone);
    await expect(deleteMember(gone)).rejects.toThrow(CHANGED_ELSEWHERE);
  });

  test("a member whose id begins another's leaves the other's amounts, and the setting's text, alone", async () => {
    // Members are added until one's id begins with an earlier one's (4 and 40, say).
    const ids = [await saveMember({ name: "Asha" })];
    const prefixOf = (id: number) => ids.find((earlier) => earlier !== id && String(id).startsWith(String(earlier)));
    while (!prefixOf(ids[ids.length - 1])) ids.push(await saveMember({ name: `Member ${ids.length}` }));
    const longer = ids[ids.length - 1];
    const text = JSON.stringify({ [`${longer}:2025`]: { "80c": 1.5 } });
    await setSetting("tax_entries", text);

    await deleteMember(prefixOf(longer)!);

    expect(await getSetting("tax_entries")).toBe(text);
  });

  test.each([["not json"], ["[1, 2]"], ['"text"']])("an unreadable tax setting %s does not stop the delete and stays as it was", async (value) => {
    const gone = await saveMember({ name: "Ravi" });
    await setSetting("tax_entries", value);

    await deleteMember(gone);

    expect(await dbQuery("SELECT id FROM members")).toEqual([]);
    expect(await getSetting("tax_entries")).toBe(value);
  });
});
