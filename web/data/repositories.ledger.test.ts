// The repositories against a real ledger: the development host with a new
// vault, reached over loopback exactly as the page reaches the shell.
import { beforeEach, describe, expect, test } from "vitest";
import { useDevhost } from "./testing/devhost";
import { saveAsset, deleteAsset } from "./assets";
import { applyDividendChanges, dividendRef } from "./dividends";
import { deleteDocumentRow, listDocuments, saveDocument } from "./documents";
import { listIncome, saveIncome, setIncomeOverride } from "./income";
import { findOrCreateInstrument, linkAmfiCode } from "./instruments";
import { deleteMember, listMembers, saveMember } from "./members";
import { listNotes, saveNote } from "./notes";
import { deletePosition } from "./positions";
import { setManualPrice } from "./prices";
import { allSettings, getSetting, setSetting } from "./settings";
import { dbBatch, dbExecute, dbFirst, dbQuery } from "./sql";
import { addTransaction, deleteTransaction, listTransactions, updateTransaction } from "./transactions";

useDevhost();

// Every test starts from an empty family; members and instruments take their
// dependent rows with them.
beforeEach(async () => {
  await dbBatch([
    { sql: "DELETE FROM members" },
    { sql: "DELETE FROM instruments" },
    { sql: "DELETE FROM assets" },
    { sql: "DELETE FROM documents" },
    { sql: "DELETE FROM notes" },
    { sql: "DELETE FROM settings WHERE key IN ('dividends_dismissed', 'test_key')" },
  ]);
});

const count = async (sql: string, params: (string | number)[] = []) =>
  (await dbFirst<{ n: number }>(`SELECT count(*) AS n FROM ${sql}`, params))!.n;

const member = (name: string) => saveMember({ name });
const stock = (symbol: string) => findOrCreateInstrument({ kind: "stock", name: symbol, symbol, currency: "INR" });
const buy = (instrumentId: number, memberId: number, date: string, units: number) =>
  addTransaction({ instrument_id: instrumentId, member_id: memberId, date, type: "buy", units, amount: units * 100 });
const sipPlan = (instrumentId: number, memberId: number) =>
  dbExecute("INSERT INTO sips(instrument_id, member_id, amount, day, start) VALUES (?,?,?,?,?)", [instrumentId, memberId, 5000, 5, "2024-01-05"]);

describe("members", () => {
  test("new members are numbered 1, 2 in display order; an update keeps the place", async () => {
    const first = await member("Asha");
    const second = await saveMember({ name: "Ravi", relation: "Son", tax_slab: 0.3 });
    await saveMember({ id: first, name: "Asha Rao", residency: "nri" });
    const rows = await listMembers();
    expect(rows.map((row) => [row.id, row.name, row.sort, row.residency, row.tax_slab])).toEqual([
      [first, "Asha Rao", 1, "nri", null],
      [second, "Ravi", 2, "resident", 0.3],
    ]);
  });

  test("deleting a member removes their rows and keeps their documents for the family", async () => {
    const gone = await member("Asha");
    const fund = await stock("ITC.NS");
    await buy(fund, gone, "2024-01-02", 10);
    await sipPlan(fund, gone);
    await saveAsset({ member_id: gone, type: "gold", name: "Coins", data: {} });
    await saveIncome({ member_id: gone, kind: "salary", name: "Salary", amount: 1, frequency: "monthly", start: "2024-01-01", data: {} });
    await dbExecute("INSERT INTO folios(folio, isin, member_id) VALUES ('F1', 'INE154A01025', ?)", [gone]);
    const document = await saveDocument({ member_id: gone, category: "Identity", title: "PAN", file_name: "pan.pdf", blob_id: "ab" });

    await deleteMember(gone);

    for (const table of ["transactions", "sips", "assets", "income", "folios"]) {
      expect(await count(`${table} WHERE member_id=?`, [gone]), table).toBe(0);
    }
    expect(await dbFirst("SELECT member_id FROM documents WHERE id=?", [document])).toEqual({ member_id: null });
  });
});

describe("income", () => {
  test("an empty end date is stored as NULL, and a month's correction comes and goes", async () => {
    const earner = await member("Asha");
    const id = await saveIncome({
      member_id: earner,
      kind: "salary",
      name: "Salary",
      amount: 95000,
      frequency: "monthly",
      start: "2024-04-01",
      end_date: "",
      data: { note: "take-home" },
    });
    await setIncomeOverride((await listIncome())[0], "2024-06", 0);
    let [row] = await listIncome();
    expect(row.id).toBe(id);
    expect(row.end_date).toBeNull();
    expect(JSON.parse(row.data)).toEqual({ note: "take-home", overrides: { "2024-06": 0 } });

    await setIncomeOverride(row, "2024-06", null);
    [row] = await listIncome();
    expect(JSON.parse(row.data)).toEqual({ note: "take-home", overrides: {} });
  });
});

describe("instruments", () => {
  test("an instrument is found by AMFI code, by symbol, or by ISIN of the same kind", async () => {
    const fund = await findOrCreateInstrument({ kind: "mf", name: "Flexi", amfi_code: "122639", isin: "INF879O01027", currency: "INR" });
    const share = await findOrCreateInstrument({ kind: "stock", name: "TCS", symbol: "TCS.NS", isin: "INE467B01029", currency: "INR" });
    expect(await findOrCreateInstrument({ kind: "mf", name: "other name", amfi_code: "122639", currency: "INR" })).toBe(fund);
    expect(await findOrCreateInstrument({ kind: "stock", name: "TCS", symbol: "TCS.NS", currency: "INR" })).toBe(share);
    expect(await findOrCreateInstrument({ kind: "mf", name: "Flexi", isin: "INF879O01027", currency: "INR" })).toBe(fund);
    const etf = await findOrCreateInstrument({ kind: "etf", name: "Same ISIN", isin: "INE467B01029", currency: "INR" });
    expect(etf).not.toBe(share);
  });

  test("instruments given empty codes do not collide in the unique indexes", async () => {
    const first = await findOrCreateInstrument({ kind: "crypto", name: "A", symbol: "", amfi_code: "", currency: "USD" });
    const second = await findOrCreateInstrument({ kind: "crypto", name: "B", symbol: "", amfi_code: "", currency: "USD" });
    expect(second).not.toBe(first);
    expect(await dbQuery("SELECT symbol, amfi_code, country FROM instruments ORDER BY id")).toEqual([
      { amfi_code: null, country: "IN", symbol: null },
      { amfi_code: null, country: "IN", symbol: null },
    ]);
  });

  test("linkAmfiCode refuses a scheme that another instrument tracks and links only funds", async () => {
    await findOrCreateInstrument({ kind: "mf", name: "PPFAS Flexi", amfi_code: "122639", currency: "INR" });
    const unlinked = await findOrCreateInstrument({ kind: "mf", name: "Unlinked", isin: "INF000000001", currency: "INR" });
    const share = await stock("TCS.NS");
    await expect(linkAmfiCode(unlinked, "122639")).rejects.toThrow("That scheme is already tracked as “PPFAS Flexi”.");
    await linkAmfiCode(unlinked, "100001");
    await linkAmfiCode(share, "100002");
    expect(await dbQuery("SELECT id, amfi_code FROM instruments WHERE id IN (?, ?) ORDER BY id", [unlinked, share])).toEqual([
      { amfi_code: "100001", id: unlinked },
      { amfi_code: null, id: share },
    ]);
  });

  test("a manual price replaces the close and keeps the stored previous close", async () => {
    const share = await stock("TCS.NS");
    await dbExecute("INSERT INTO prices(instrument_id, date, close, prev_close, source) VALUES (?, '2024-06-28', 100, 98, 'quote')", [share]);
    await setManualPrice(share, "2024-06-28", 101.5);
    await setManualPrice(share, "2024-06-29", 102);
    expect(await dbQuery("SELECT date, close, prev_close, source FROM prices WHERE instrument_id=? ORDER BY date", [share])).toEqual([
      { close: 101.5, date: "2024-06-28", prev_close: 98, source: "Manual" },
      { close: 102, date: "2024-06-29", prev_close: null, source: "Manual" },
    ]);
  });
});

describe("transactions", () => {
  test("amounts are stored in paise with ties up, and listed newest first", async () => {
    const holder = await member("Asha");
    const share = await stock("TCS.NS");
    await addTransaction({ instrument_id: share, member_id: holder, date: "2024-01-02", type: "buy", units: 1, amount: 1234.565 });
    await addTransaction({ instrument_id: share, member_id: holder, date: "2024-03-04", type: "buy", units: 1, amount: 1.005, folio: "F9" });
    await addTransaction({ instrument_id: share, member_id: holder, date: "2024-03-04", type: "sell", units: -1, amount: -1.005 });
    const rows = await listTransactions(share, holder);
    expect(rows.map((row) => [row.date, row.type, row.amount_minor, row.folio, row.source])).toEqual([
      ["2024-03-04", "sell", -100, null, "manual"],
      ["2024-03-04", "buy", 101, "F9", "manual"],
      ["2024-01-02", "buy", 123457, null, "manual"],
    ]);
  });

  test("correcting a synced dividend notes the units held before its date", async () => {
    const holder = await member("Asha");
    const share = await stock("ITC.NS");
    await buy(share, holder, "2024-01-02", 10);
    await buy(share, holder, "2024-02-02", 2.5);
    await buy(share, holder, "2024-08-01", 100);
    await applyDividendChanges(share, holder, { add: [{ date: "2024-06-04", amount: 78.125, perShare: 6.25 }], update: [], remove: [] });
    const dividend = (await listTransactions(share, holder)).find((row) => row.type === "dividend")!;

    const read = { date: dividend.date, type: "dividend", units: 0, price: 6.25, amount: dividend.amount_minor / 100 };
    await updateTransaction(dividend, read, { ...read, amount: -70 });

    expect(await dbFirst("SELECT amount_minor, note, source FROM transactions WHERE id=?", [dividend.id])).toEqual({
      amount_minor: -7000,
      note: "Edited for 12.5 units",
      source: "yahoo-dividend",
    });
  });
});

describe("synced dividends", () => {
  test("a second sync of the same dividend adds nothing; updates and removals leave hand-entered dividends alone", async () => {
    const holder = await member("Asha");
    const share = await stock("ITC.NS");
    const addition = { date: "2024-06-04", amount: 62.5, perShare: 6.25 };
    await applyDividendChanges(share, holder, { add: [addition], update: [], remove: [] });
    await applyDividendChanges(share, holder, { add: [addition], update: [], remove: [] });
    const manual = (
      await addTransaction({ instrument_id: share, member_id: holder, date: "2024-07-01", type: "dividend", units: 0, amount: -10 })
    ).last_insert_id;
    const synced = await dbQuery<{ id: number; amount_minor: number; source_ref: string; note: string }>(
      "SELECT id, amount_minor, source_ref, note FROM transactions WHERE source='yahoo-dividend'",
    );
    expect(synced.map(({ amount_minor, source_ref, note }) => ({ amount_minor, source_ref, note }))).toEqual([
      { amount_minor: -6250, source_ref: dividendRef(share, holder, "2024-06-04"), note: "Before TDS" },
    ]);

    await applyDividendChanges(share, holder, {
      add: [],
      update: [
        { id: synced[0].id, amount: 70, perShare: 7, note: "Edited for 10 units" },
        { id: manual, amount: 99, perShare: 1, note: "x" },
      ],
      remove: [manual],
    });
    expect(await dbQuery("SELECT amount_minor, price, note FROM transactions ORDER BY id")).toEqual([
      { amount_minor: -7000, note: "Edited for 10 units", price: 7 },
      { amount_minor: -1000, note: null, price: null },
    ]);
  });

  test("deleting a synced dividend twice remembers its reference once", async () => {
    const holder = await member("Asha");
    const share = await stock("ITC.NS");
    const ref = dividendRef(share, holder, "2024-06-04");
    await setSetting("dividends_dismissed", '["div:1:1:2020-01-01"]');
    for (let round = 0; round < 2; round++) {
      await applyDividendChanges(share, holder, { add: [{ date: "2024-06-04", amount: 62.5, perShare: 6.25 }], update: [], remove: [] });
      const row = await dbFirst<{ id: number }>("SELECT id FROM transactions WHERE source_ref=?", [ref]);
      await deleteTransaction(row!.id);
    }
    expect(await count("transactions")).toBe(0);
    expect(JSON.parse((await getSetting("dividends_dismissed"))!)).toEqual(["div:1:1:2020-01-01", ref]);
  });
});

describe("deletePosition", () => {
  test("leaves the instrument while another member still has transactions in it", async () => {
    const [asha, ravi] = [await member("Asha"), await member("Ravi")];
    const share = await stock("TCS.NS");
    await buy(share, asha, "2024-01-02", 1);
    await buy(share, ravi, "2024-01-03", 2);
    await sipPlan(share, asha);
    await deletePosition(share, asha);
    expect(await count("transactions WHERE member_id=?", [asha])).toBe(0);
    expect(await count("sips")).toBe(0);
    expect(await count("transactions WHERE member_id=?", [ravi])).toBe(1);
    expect(await count("instruments WHERE id=?", [share])).toBe(1);
  });

  test("leaves another member's SIP plan that has no instalments yet, and its instrument", async () => {
    const [asha, ravi] = [await member("Asha"), await member("Ravi")];
    const fund = await stock("NIFTYBEES.NS");
    await buy(fund, asha, "2024-01-02", 1);
    await sipPlan(fund, ravi);
    await deletePosition(fund, asha);
    expect(await count("instruments WHERE id=?", [fund])).toBe(1);
    expect(await count("sips WHERE member_id=?", [ravi])).toBe(1);
  });

  test("removes the instrument and its prices once nobody holds it", async () => {
    const asha = await member("Asha");
    const share = await stock("TCS.NS");
    await buy(share, asha, "2024-01-02", 1);
    await sipPlan(share, asha);
    await setManualPrice(share, "2024-06-28", 101);
    await deletePosition(share, asha);
    expect(await count("instruments")).toBe(0);
    expect(await count("prices")).toBe(0);
  });
});

describe("batches", () => {
  test("a failing statement leaves no trace of the ones before it", async () => {
    const batch = dbBatch([
      { sql: "INSERT INTO members(name) VALUES (?)", params: ["Asha"] },
      { sql: "INSERT INTO notes(kind, title) VALUES ('x', 'y')" },
      { sql: "INSERT INTO instruments(kind, name) VALUES ('bond', 'Not a kind')" },
    ]);
    await expect(batch).rejects.toMatch(/CHECK constraint failed/);
    expect(await count("members")).toBe(0);
    expect(await count("notes")).toBe(0);
  });

  test("a good batch answers one result per statement", async () => {
    const results = await dbBatch([
      { sql: "INSERT INTO members(name) VALUES (?)", params: ["Asha"] },
      { sql: "UPDATE members SET color = ?", params: ["#123"] },
    ]);
    expect(results.map((result) => result.changes)).toEqual([1, 1]);
    expect(results[0].last_insert_id).toBeGreaterThan(0);
  });
});

describe("settings", () => {
  test("a NULL value reads as unset and is left out of all settings", async () => {
    await setSetting("test_key", "first");
    await setSetting("test_key", "second");
    expect(await getSetting("test_key")).toBe("second");
    await setSetting("test_key", null);
    expect(await getSetting("test_key")).toBeNull();
    expect(await getSetting("never_written")).toBeNull();
    expect(await allSettings()).not.toHaveProperty("test_key");
    expect(await count("settings WHERE key='test_key' AND value IS NULL")).toBe(1);
  });
});

describe("documents, assets and notes", () => {
  test("a document keeps its file fields through an edit and loses its asset when the asset goes", async () => {
    const asset = await saveAsset({ member_id: null, type: "real_estate", name: "Flat", data: { city: "Pune" } });
    const id = await saveDocument({ category: "Property", title: "Deed", file_name: "deed.pdf", mime: "application/pdf", size: 10, blob_id: "b1", asset_id: asset });
    await saveDocument({ id, category: "Property", title: "Sale deed", file_name: "ignored.pdf", blob_id: "ignored", expiry_date: "2030-01-01", asset_id: asset });
    await deleteAsset(asset);
    const [row] = await listDocuments();
    expect(row).toMatchObject({ id, title: "Sale deed", file_name: "deed.pdf", blob_id: "b1", size: 10, expiry_date: "2030-01-01", asset_id: null });
    await deleteDocumentRow(id);
    expect(await listDocuments()).toEqual([]);
  });

  test("an asset update rewrites its fields and data", async () => {
    const id = await saveAsset({ member_id: null, type: "gold", name: "Coins", data: { grams: 10 } });
    expect(await saveAsset({ id, member_id: null, type: "gold", name: "Coins", currency: "USD", data: { grams: 20 }, is_closed: true })).toBe(id);
    expect(await dbFirst("SELECT currency, data, is_closed, institution FROM assets WHERE id=?", [id])).toEqual({
      currency: "USD",
      data: '{"grams":20}',
      institution: null,
      is_closed: 1,
    });
  });

  test("notes are listed by kind in the order written", async () => {
    const first = await saveNote({ kind: "emergency", title: "Access", body: "" });
    await saveNote({ kind: "other", title: "T", body: "B" });
    await saveNote({ kind: "emergency", title: "People to call", body: "CA" });
    await saveNote({ id: first, kind: "emergency", title: "Access", body: "kit in the locker" });
    expect((await listNotes("emergency")).map((note) => [note.title, note.body])).toEqual([
      ["Access", "kit in the locker"],
      ["People to call", "CA"],
    ]);
    expect(await listNotes()).toHaveLength(3);
  });
});
