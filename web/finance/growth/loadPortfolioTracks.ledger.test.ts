// The value tracks' read against a real ledger: the development host with a
// new vault, reached over loopback as the page reaches the shell.
import { beforeEach, describe, expect, test } from "vitest";
import { dbBatch, dbExecute } from "../../data";
import { addDays, today } from "../../format";
import { useDevhost } from "../../data/testing/devhost";
import { addInstrument, addMember, addPrice, addTransactionRow } from "../../testing/ledgerRows";
import { savePropertyEntry, savePropertyValue } from "../property";
import { loadPortfolioTracks } from "./loadPortfolioTracks";

useDevhost();

const tables = ["property_entries", "property_values", "members", "instruments", "assets", "mf_schemes", "prices", "fx_rates", "history", "settings", "snapshots", "imports", "documents", "notes", "folios"];
beforeEach(async () => {
  await dbBatch(tables.map((table) => ({ sql: `DELETE FROM ${table}` })));
});

const day = (daysAgo: number) => addDays(today(), -daysAgo);
const addAsset = (memberId: number | null, type: string, data: Record<string, unknown>) =>
  dbExecute("INSERT INTO assets(member_id, type, name, data) VALUES (?,?,?,?)", [memberId, type, `${type} asset`, JSON.stringify(data)]);

describe("the tracks' read", () => {
  test("holdings, a property from its records, the history's state and the classes kept out of growth", async () => {
    const asha = await addMember("Asha");
    const fund = await addInstrument({ kind: "mf", name: "Alpha Fund" });
    await addTransactionRow({ instrumentId: fund, memberId: asha, date: "2024-01-10", units: 10, price: 100 });
    await addPrice(fund, day(1), 150, "AMFI");
    const flat = (await addAsset(asha, "real_estate", { kind: "Apartment", ledger: 1 })).last_insert_id;
    await savePropertyEntry({ asset_id: flat, date: "2020-01-10", kind: "purchase", amount: 5_000_000, note: "" });
    await savePropertyValue({ asset_id: flat, date: "2024-01-10", value: 8_000_000, source: "" });
    await dbBatch([
      { sql: "INSERT INTO history(key, date, value) VALUES ('i:' || ?, '2024-01-31', 110)", params: [fund] },
      { sql: "INSERT INTO settings(key, value) VALUES ('growth_exclude', ' real_estate, ,gold'), ('history_updated_at', ?)", params: [`${today()}T01:00:00Z`] },
      {
        sql: "INSERT INTO settings(key, value) VALUES ('history_incomplete', ?)",
        params: [JSON.stringify({ month: today().slice(0, 7), names: ["Gold: timed out"] })],
      },
    ]);

    const loaded = await loadPortfolioTracks(null);
    expect(loaded).toMatchObject({
      historyAt: `${today()}T01:00:00Z`,
      historyFailed: ["Gold: timed out"],
      hasHistory: true,
      excluded: ["real_estate", "gold"],
    });
    expect(loaded.members.map((member) => member.name)).toEqual(["Asha"]);
    const byKey = new Map(loaded.tracks.map((track) => [track.key, track]));
    expect(byKey.get(`${fund}:${asha}`)!.value("2024-01-31")).toBeCloseTo(1100);
    const property = byKey.get(`a${flat}`)!;
    expect(property.value("2024-01-10")).toBeCloseTo(8_000_000);
    expect(property.value("2019-12-31")).toBe(0);
    expect(property.money).toEqual([{ date: "2020-01-10", amount: 5_000_000 }]);
  });
});
