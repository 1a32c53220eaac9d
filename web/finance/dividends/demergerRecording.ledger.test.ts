// Recording a demerger and the user's rate cards against a real ledger
// through the development host.
import { beforeEach, describe, expect, test } from "vitest";
import { dbBatch, dbExecute, dbFirst, dbQuery, findOrCreateInstrument, getSetting, saveMember, setSetting } from "../../data";
import { useDevhost } from "../../data/testing/devhost";
import { fifoLots, lotInputFromRow, type TransactionRow } from "../gains";
import { loadUserRateCards, saveUserRateCards } from "../rateCards";
import { childInstrumentFor, dismissDemerger, dismissedDemergers, recordDemerger } from "./demergerRecording";
import { demergerEntitlement, knownDemergers } from "./demergers";

useDevhost();

const tata = knownDemergers[0];

beforeEach(async () => {
  await dbBatch([
    { sql: "DELETE FROM members" },
    { sql: "DELETE FROM instruments" },
    { sql: "DELETE FROM settings WHERE key IN ('demergers_dismissed', 'fd_rate_cards')" },
  ]);
});

const parentShare = () =>
  findOrCreateInstrument({ kind: "stock", name: "Tata Motors Ltd", symbol: "TATAMOTORS.NS", isin: "INE155A01022", currency: "INR" });

describe("the child instrument", () => {
  test("is added as an NSE share when missing, and found again afterwards", async () => {
    const child = await childInstrumentFor(tata);
    expect(await dbFirst("SELECT kind, name, isin, symbol, exchange, currency, country FROM instruments WHERE id = ?", [child])).toEqual({
      kind: "stock",
      name: "Tata Motors Ltd",
      isin: "INE1TAE01010",
      symbol: "TMCV.NS",
      exchange: "NSE",
      currency: "INR",
      country: "IN",
    });
    expect(await childInstrumentFor(tata)).toBe(child);
  });

  test("an instrument that exists by symbol but not ISIN is reused; one with the ISIN is preferred", async () => {
    const bySymbol = await findOrCreateInstrument({ kind: "stock", name: "TMCV", symbol: "TMCV.NS", currency: "INR" });
    expect(await childInstrumentFor(tata)).toBe(bySymbol);
    const byIsin = await findOrCreateInstrument({ kind: "stock", name: "TMCV (BSE)", symbol: "TMCV.BO", isin: "INE1TAE01010", currency: "INR" });
    expect(await childInstrumentFor(tata)).toBe(byIsin);
  });
});

test("recording moves the cost to the child lot by lot, with the listing price, in one go", async () => {
  const member = await saveMember({ name: "Asha" });
  const parent = await parentShare();
  await dbExecute(
    "INSERT INTO transactions(instrument_id, member_id, folio, date, type, units, amount_minor) VALUES (?,?,?,?,?,?,?), (?,?,?,?,?,?,?)",
    [parent, member, "F1", "2021-03-02", "buy", 40, 1_200_000, parent, member, null, "2024-05-05", "buy", 60, 5_760_000],
  );
  const rows = () => dbQuery<TransactionRow & { source: string; note: string; instrument_id: number }>("SELECT * FROM transactions ORDER BY id");
  const entitlement = demergerEntitlement((await rows()).map(lotInputFromRow), tata)!;

  const child = await recordDemerger({ id: parent }, member, tata, entitlement, { date: "2025-11-12", close: 330.25, prevClose: null });

  const written = (await rows()).filter((row) => row.source === "demerger");
  expect(written.map((r) => [r.instrument_id, r.type, r.units, r.amount_minor, r.acquired, r.folio])).toEqual([
    [parent, "demerger_out", 0, -2_168_040, null, "F1"],
    [child, "demerger_in", 40, 373_800, "2021-03-02", "F1"],
    [child, "demerger_in", 60, 1_794_240, "2024-05-05", null],
  ]);
  expect(new Set(written.map((r) => r.note))).toEqual(new Set(["Demerger: Tata Motors Ltd → Tata Motors Ltd, 1:1 on 2025-10-14; 31.15% of cost moved"]));
  expect(await dbQuery("SELECT date, close, prev_close, source FROM prices WHERE instrument_id = ?", [child])).toEqual([
    { date: "2025-11-12", close: 330.25, prev_close: null, source: "Yahoo" },
  ]);

  const parentLots = fifoLots((await rows()).filter((r) => r.instrument_id === parent).map(lotInputFromRow)).open;
  expect(parentLots.reduce((sum, lot) => sum + lot.cost, 0)).toBeCloseTo(69_600 - 21_680.4);
  const childLots = fifoLots((await rows()).filter((r) => r.instrument_id === child).map(lotInputFromRow)).open;
  expect(childLots.map((lot) => lot.date)).toEqual(["2021-03-02", "2024-05-05"]);

  // The parent row now exists, so the suggestion is gone.
  expect(demergerEntitlement((await rows()).filter((r) => r.instrument_id === parent).map(lotInputFromRow), tata)).toBeNull();
});

test("a failed write leaves nothing half recorded", async () => {
  const member = await saveMember({ name: "Asha" });
  const entitlement = { held: 1, units: 1, costMoved: 10, costKept: 20, lots: [{ acquired: "2024-01-01", units: 1, cost: 10, folio: null }] };
  // No parent instrument with this id: the foreign key fails inside the batch.
  await expect(recordDemerger({ id: 99_999 }, member, tata, entitlement, null)).rejects.toBeTruthy();
  expect(await dbQuery("SELECT id FROM transactions")).toEqual([]);
});

test("dismissed suggestions are remembered once each; an unreadable setting counts as none", async () => {
  await setSetting("demergers_dismissed", "not json");
  expect(await dismissedDemergers()).toEqual(new Set());
  await dismissDemerger(tata, 5, 2);
  await dismissDemerger(tata, 5, 2);
  await dismissDemerger(tata, 6, 2);
  expect(JSON.parse((await getSetting("demergers_dismissed"))!)).toEqual(["tata-motors-2025|5|2", "tata-motors-2025|6|2"]);
  expect(await dismissedDemergers()).toEqual(new Set(["tata-motors-2025|5|2", "tata-motors-2025|6|2"]));
});

describe("user rate cards", () => {
  test("saved as a JSON list and read back", async () => {
    expect(await loadUserRateCards()).toEqual([]);
    const cards = [{ bank: "icici", bank_name: "ICICI Bank", scheme: "domestic" as const, effective: "2025-01-01", effective_basis: "user", slabs: [{ from: "1y", to: "2y", rate: 7.25 }] }];
    await saveUserRateCards([], () => cards);
    expect(await loadUserRateCards()).toEqual(cards);
  });

  test.each(["{broken", '{"bank":"x"}', "null"])("a stored %s reads as no cards", async (text) => {
    await setSetting("fd_rate_cards", text);
    expect(await loadUserRateCards()).toEqual([]);
  });
});
