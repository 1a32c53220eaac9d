// What each repository sends to the ledger: its SQL text and parameters.
import { afterEach, describe, expect, test } from "vitest";
import {
  emptyLedger,
  installRecordingBridge,
  rowsBySql,
  type RecordedCall,
  type RecordingBridge,
  type Responder,
} from "./testing/recordingBridge";
import { deleteAsset, listAssets, saveAsset } from "./assets";
import { applyDividendChanges, dividendRef, setDividendAmount } from "./dividends";
import { deleteDocumentRow, listDocuments, saveDocument } from "./documents";
import { deleteIncome, listIncome, saveIncome, setIncomeOverride } from "./income";
import { findOrCreateInstrument, linkAmfiCode, setFmv2018, setInstrumentCategory } from "./instruments";
import { deleteMember, listMembers, saveMember } from "./members";
import { listNotes, saveNote } from "./notes";
import { deletePosition } from "./positions";
import { setManualPrice } from "./prices";
import { addTransaction, deleteTransaction, listTransactions, updateTransaction } from "./transactions";

let bridge: RecordingBridge;
afterEach(() => bridge.uninstall());

const query = (sql: string, params: unknown[] = []): RecordedCall => ({ command: "db_query", args: { sql, params } });
const execute = (sql: string, params: unknown[] = []): RecordedCall => ({ command: "db_execute", args: { sql, params } });
const batch = (...statements: [string, unknown[]][]): RecordedCall => ({
  command: "db_batch",
  args: { statements: statements.map(([sql, params]) => ({ sql, params })) },
});

/** Writes answer a new row id of 41, so a save that inserts must give 41. */
const newRowId: Responder = (call) =>
  call.command === "db_execute" ? { changes: 1, last_insert_id: 41 } : emptyLedger(call);

type Case = {
  name: string;
  run: () => Promise<unknown>;
  calls: RecordedCall[];
  respond?: Responder;
  gives?: unknown;
};

const MEMBER_UPDATE = "UPDATE members SET name=?, relation=?, dob=?, pan=?, color=?, residency=?, tax_slab=? WHERE id=?";
const MEMBER_INSERT =
  "INSERT INTO members(name, relation, dob, pan, color, residency, tax_slab, sort) VALUES (?,?,?,?,?,?,?, (SELECT coalesce(max(sort),0)+1 FROM members))";
const ASSET_UPDATE =
  "UPDATE assets SET member_id=?, type=?, name=?, institution=?, currency=?, data=?, nominee=?, notes=?, is_closed=?, updated_at=datetime('now') WHERE id=?";
const ASSET_INSERT =
  "INSERT INTO assets(member_id, type, name, institution, currency, data, nominee, notes, is_closed) VALUES (?,?,?,?,?,?,?,?,?)";
const INCOME_UPDATE = "UPDATE income SET member_id=?, kind=?, name=?, amount=?, frequency=?, start=?, end_date=?, data=? WHERE id=?";
const INCOME_INSERT = "INSERT INTO income(member_id, kind, name, amount, frequency, start, end_date, data) VALUES (?,?,?,?,?,?,?,?)";
// A row goes in only under an instrument and a member still stored.
const TXN_ADD =
  "INSERT INTO transactions(instrument_id, member_id, folio, date, type, units, price, amount_minor, note, source) " +
  "SELECT ?,?,?,?,?,?,?,?,?, 'manual' WHERE EXISTS (SELECT 1 FROM instruments WHERE id = ?) AND EXISTS (SELECT 1 FROM members WHERE id = ?)";
const TAX_ENTRIES_FORGET =
  "UPDATE settings SET value = (SELECT json_group_object(entry.key, " +
  "CASE WHEN entry.type IN ('object','array') THEN json(entry.value) ELSE entry.value END) " +
  "FROM json_each(settings.value) AS entry WHERE entry.key NOT LIKE ?) " +
  "WHERE key='tax_entries' AND CASE WHEN json_valid(value) THEN json_type(value) END = 'object' " +
  "AND EXISTS (SELECT 1 FROM json_each(settings.value) WHERE key LIKE ?)";
const TXN_STORED = "SELECT * FROM transactions WHERE id = ?";
const INCOME_STORED = "SELECT * FROM income WHERE id = ?";
const DATA_WRITE = "UPDATE income SET data = ? WHERE id = ? AND data IS ?";
const storedTxn = { id: 7, instrument_id: 4, member_id: 2, folio: null, date: "2024-05-03", source_ref: null, acquired: null };
const storedBuy = { ...storedTxn, type: "buy", units: 3, price: 10, amount_minor: 3000, note: "my note", source: "manual" };
const buyFields = { date: "2024-05-03", type: "buy", units: 3, price: 10, amount: 30 };
const storedDividend = { ...storedTxn, type: "dividend", units: 0, price: 8.5, amount_minor: -85000, note: "Before TDS", source: "yahoo-dividend" };
const dividendFields = { date: "2024-05-03", type: "dividend", units: 0, price: 8.5, amount: -850 };
const UNITS_BEFORE = "SELECT SUM(units) AS u FROM transactions WHERE instrument_id=? AND member_id=? AND date < ? AND id <> ?";
const DIVIDEND_INSERT =
  "INSERT OR IGNORE INTO transactions(instrument_id, member_id, date, type, units, price, amount_minor, note, source, source_ref) VALUES (?,?,?, 'dividend', 0, ?, ?, 'Before TDS', 'yahoo-dividend', ?)";
const DIVIDEND_UPDATE = "UPDATE transactions SET amount_minor = ?, price = ?, note = ? WHERE id = ? AND source = 'yahoo-dividend'";
const DIVIDEND_DELETE = "DELETE FROM transactions WHERE id = ? AND source = 'yahoo-dividend'";
const DISMISSED_READ = "SELECT value FROM settings WHERE key='dividends_dismissed'";
const DISMISSED_WRITE =
  "INSERT INTO settings(key, value) VALUES('dividends_dismissed', ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
const INSTRUMENT_INSERT =
  "INSERT INTO instruments(kind, name, isin, amfi_code, symbol, exchange, currency, country, category) VALUES (?,?,?,?,?,?,?,?,?)";
const BY_AMFI = "SELECT id, symbol, amfi_code FROM instruments WHERE amfi_code = ?";
const BY_SYMBOL = "SELECT id, symbol, amfi_code FROM instruments WHERE symbol = ?";
const BY_ISIN = "SELECT id, symbol, amfi_code FROM instruments WHERE isin = ? AND kind = ?";
const DOCUMENT_UPDATE = "UPDATE documents SET title=?, category=?, member_id=?, expiry_date=?, notes=?, asset_id=? WHERE id=?";
const DOCUMENT_INSERT =
  "INSERT INTO documents(member_id, category, title, file_name, mime, size, blob_id, expiry_date, notes, asset_id) VALUES (?,?,?,?,?,?,?,?,?,?)";

const fund = { kind: "mf" as const, name: "Parag Parikh Flexi Cap", currency: "INR" };
const storedDoc = { file_name: "deed.pdf", blob_id: "0f1e-aa", category: "Property", title: "Sale deed" };

const cases: Case[] = [
  // Members
  { name: "listMembers", run: () => listMembers(), calls: [query("SELECT * FROM members ORDER BY sort, id")] },
  {
    name: "saveMember inserts with defaults for what is absent",
    run: () => saveMember({ name: "Asha" }),
    respond: newRowId,
    calls: [execute(MEMBER_INSERT, ["Asha", null, null, null, null, "resident", null])],
    gives: 41,
  },
  {
    name: "saveMember updates a member with an id",
    run: () =>
      saveMember({ id: 3, name: "Ravi", relation: "Son", dob: "2001-02-03", pan: "ABCDE1234F", color: "#aa0", residency: "nri", tax_slab: 0.3 }),
    respond: newRowId,
    calls: [execute(MEMBER_UPDATE, ["Ravi", "Son", "2001-02-03", "ABCDE1234F", "#aa0", "nri", 0.3, 3])],
    gives: 3,
  },
  {
    name: "saveMember inserts for an id of 0",
    run: () => saveMember({ id: 0, name: "Asha", residency: "oci" }),
    respond: newRowId,
    calls: [execute(MEMBER_INSERT, ["Asha", null, null, null, null, "oci", null])],
    gives: 41,
  },
  {
    name: "deleteMember takes the member's snapshots and tax amounts with it",
    run: () => deleteMember(3),
    calls: [
      batch(
        ["DELETE FROM snapshots WHERE member_id=? AND member_id <> 0", [3]],
        [TAX_ENTRIES_FORGET, ["3:%", "3:%"]],
        ["DELETE FROM members WHERE id=?", [3]],
      ),
    ],
  },

  // Assets
  { name: "listAssets", run: () => listAssets(), calls: [query("SELECT * FROM assets ORDER BY is_closed, id")] },
  {
    name: "saveAsset inserts with defaults for what is absent",
    run: () => saveAsset({ member_id: null, type: "gold", name: "Coins", data: { grams: 20 } }),
    respond: newRowId,
    calls: [execute(ASSET_INSERT, [null, "gold", "Coins", null, "INR", '{"grams":20}', null, null, 0])],
    gives: 41,
  },
  {
    name: "saveAsset updates an asset with an id",
    run: () =>
      saveAsset({
        id: 8,
        member_id: 2,
        type: "fd",
        name: "SBI FD",
        institution: "SBI",
        currency: "INR",
        data: { principal: 100000, rate: 7.1 },
        nominee: "Asha",
        notes: "renews in May",
        is_closed: 1,
      }),
    calls: [execute(ASSET_UPDATE, [2, "fd", "SBI FD", "SBI", "INR", '{"principal":100000,"rate":7.1}', "Asha", "renews in May", 1, 8])],
    gives: 8,
  },
  { name: "deleteAsset", run: () => deleteAsset(8), calls: [execute("DELETE FROM assets WHERE id = ?", [8])] },

  // Income
  { name: "listIncome", run: () => listIncome(), calls: [query("SELECT * FROM income ORDER BY member_id, id")] },
  {
    name: "saveIncome stores an empty end date as NULL",
    run: () =>
      saveIncome({ member_id: 1, kind: "salary", name: "Salary", amount: 95000, frequency: "monthly", start: "2024-04-01", end_date: "", data: {} }),
    respond: newRowId,
    calls: [execute(INCOME_INSERT, [1, "salary", "Salary", 95000, "monthly", "2024-04-01", null, "{}"])],
    gives: 41,
  },
  {
    name: "saveIncome updates a row with an id",
    run: () =>
      saveIncome({
        id: 5,
        member_id: 1,
        kind: "rent",
        name: "Rent · Flat",
        amount: 30000,
        frequency: "monthly",
        start: "2023-01-01",
        end_date: "2025-12-31",
        data: { tenant: "K", raises: [{ from: "2024-01-01", amount: 32000 }] },
      }),
    calls: [
      execute(INCOME_UPDATE, [
        1,
        "rent",
        "Rent · Flat",
        30000,
        "monthly",
        "2023-01-01",
        "2025-12-31",
        '{"tenant":"K","raises":[{"from":"2024-01-01","amount":32000}]}',
        5,
      ]),
    ],
    gives: 5,
  },
  { name: "deleteIncome", run: () => deleteIncome(5), calls: [execute("DELETE FROM income WHERE id = ?", [5])] },
  {
    name: "setIncomeOverride adds a month to the income as stored and keeps the other keys",
    run: () => setIncomeOverride({ id: 5 }, "2024-02", 41000),
    respond: rowsBySql({ [INCOME_STORED]: [{ id: 5, data: '{"note":"n","overrides":{"2024-01":0}}' }] }),
    calls: [
      query(INCOME_STORED, [5]),
      execute(DATA_WRITE, ['{"note":"n","overrides":{"2024-01":0,"2024-02":41000}}', 5, '{"note":"n","overrides":{"2024-01":0}}']),
    ],
  },
  {
    name: "setIncomeOverride removes a month for null",
    run: () => setIncomeOverride({ id: 5 }, "2024-01", null),
    respond: rowsBySql({ [INCOME_STORED]: [{ id: 5, data: '{"overrides":{"2024-01":0,"2024-02":41000}}' }] }),
    calls: [query(INCOME_STORED, [5]), execute(DATA_WRITE, ['{"overrides":{"2024-02":41000}}', 5, '{"overrides":{"2024-01":0,"2024-02":41000}}'])],
  },
  {
    name: "setIncomeOverride writes nothing when the month is already as asked",
    run: () => setIncomeOverride({ id: 5 }, "2024-03", null),
    respond: rowsBySql({ [INCOME_STORED]: [{ id: 5, data: '{"overrides":{"2024-01":0}}' }] }),
    calls: [query(INCOME_STORED, [5])],
  },
  {
    name: "setIncomeOverride starts from empty data when the stored data does not parse",
    run: () => setIncomeOverride({ id: 5 }, "2024-03", 0),
    respond: rowsBySql({ [INCOME_STORED]: [{ id: 5, data: "not json" }] }),
    calls: [query(INCOME_STORED, [5]), execute(DATA_WRITE, ['{"overrides":{"2024-03":0}}', 5, "not json"])],
  },
  {
    name: "setIncomeOverride replaces overrides that are not an object",
    run: () => setIncomeOverride({ id: 5 }, "2024-03", 10),
    respond: rowsBySql({ [INCOME_STORED]: [{ id: 5, data: '{"overrides":"junk"}' }] }),
    calls: [query(INCOME_STORED, [5]), execute(DATA_WRITE, ['{"overrides":{"2024-03":10}}', 5, '{"overrides":"junk"}'])],
  },

  // Instruments
  {
    name: "findOrCreateInstrument inserts when nothing is known, with defaults",
    run: () => findOrCreateInstrument(fund),
    respond: newRowId,
    calls: [execute(INSTRUMENT_INSERT, ["mf", fund.name, null, null, null, null, "INR", "IN", null])],
    gives: 41,
  },
  {
    name: "findOrCreateInstrument tries AMFI code, symbol, then ISIN and kind before inserting",
    run: () =>
      findOrCreateInstrument({
        kind: "etf",
        name: "Nippon Gold BeES",
        isin: "INF204KB17I5",
        amfi_code: "140088",
        symbol: "GOLDBEES.NS",
        exchange: "NSE",
        currency: "INR",
        country: "IN",
        category: "Gold",
      }),
    respond: newRowId,
    calls: [
      query(BY_AMFI, ["140088"]),
      query(BY_SYMBOL, ["GOLDBEES.NS"]),
      query(BY_ISIN, ["INF204KB17I5", "etf"]),
      execute(INSTRUMENT_INSERT, ["etf", "Nippon Gold BeES", "INF204KB17I5", "140088", "GOLDBEES.NS", "NSE", "INR", "IN", "Gold"]),
    ],
    gives: 41,
  },
  {
    name: "findOrCreateInstrument skips empty fields and stores them as NULL",
    run: () => findOrCreateInstrument({ kind: "stock", name: "Apple", isin: "", amfi_code: "", symbol: "AAPL", exchange: "", currency: "USD", country: "US" }),
    respond: newRowId,
    calls: [query(BY_SYMBOL, ["AAPL"]), execute(INSTRUMENT_INSERT, ["stock", "Apple", null, null, "AAPL", null, "USD", "US", null])],
    gives: 41,
  },
  {
    name: "findOrCreateInstrument stops at the first match",
    run: () => findOrCreateInstrument({ ...fund, amfi_code: "122639", symbol: "X", isin: "INF879O01027" }),
    respond: rowsBySql({ [BY_SYMBOL]: [{ id: 9 }] }),
    calls: [query(BY_AMFI, ["122639"]), query(BY_SYMBOL, ["X"])],
    gives: 9,
  },
  {
    name: "linkAmfiCode writes the code when no other instrument has it",
    run: () => linkAmfiCode(4, "122639"),
    calls: [
      query("SELECT name FROM instruments WHERE amfi_code = ? AND id != ?", ["122639", 4]),
      execute("UPDATE instruments SET amfi_code = ? WHERE id = ? AND kind = 'mf'", ["122639", 4]),
    ],
  },
  {
    name: "setInstrumentCategory",
    run: () => setInstrumentCategory(4, "Flexi cap"),
    calls: [execute("UPDATE instruments SET category=? WHERE id=?", ["Flexi cap", 4])],
  },
  { name: "setFmv2018", run: () => setFmv2018(4, 1234.5), calls: [execute("UPDATE instruments SET fmv_2018=? WHERE id=?", [1234.5, 4])] },
  {
    name: "setManualPrice keeps a stored previous close",
    run: () => setManualPrice(4, "2024-06-30", 88.12),
    calls: [
      execute(
        "INSERT INTO prices(instrument_id, date, close, source, fetched_at) VALUES (?,?,?, 'Manual', datetime('now')) ON CONFLICT(instrument_id, date) DO UPDATE SET close = excluded.close, source = 'Manual', fetched_at = excluded.fetched_at",
        [4, "2024-06-30", 88.12],
      ),
    ],
  },

  // Transactions
  {
    name: "listTransactions",
    run: () => listTransactions(4, 2),
    calls: [query("SELECT * FROM transactions WHERE instrument_id=? AND member_id=? ORDER BY date DESC, id DESC", [4, 2])],
  },
  {
    name: "addTransaction of a buy without folio, price or note",
    run: () => addTransaction({ instrument_id: 4, member_id: 2, date: "2024-05-02", type: "buy", units: 10.5, amount: 1234.565 }),
    calls: [execute(TXN_ADD, [4, 2, null, "2024-05-02", "buy", 10.5, null, 123457, null, 4, 2])],
    gives: { changes: 1, last_insert_id: 1 },
  },
  {
    name: "addTransaction of a sale with folio, price and note",
    run: () =>
      addTransaction({ instrument_id: 4, member_id: 2, folio: "123/45", date: "2024-06-01", type: "sell", units: -2, price: 50.25, amount: -100.5, note: "part" }),
    calls: [execute(TXN_ADD, [4, 2, "123/45", "2024-06-01", "sell", -2, 50.25, -10050, "part", 4, 2])],
  },
  {
    name: "updateTransaction writes only the fields changed, onto the row as stored",
    run: () => updateTransaction(storedBuy, { ...buyFields }, { ...buyFields, units: 4, amount: 40 }),
    respond: rowsBySql({ [TXN_STORED]: [storedBuy] }),
    calls: [query(TXN_STORED, [7]), execute("UPDATE transactions SET units = ?, amount_minor = ? WHERE id = ? AND units IS ? AND amount_minor IS ?", [4, 4000, 7, 3, 3000])],
  },
  {
    name: "updateTransaction writes nothing for a synced dividend whose paise did not change",
    run: () => updateTransaction(storedDividend, dividendFields, { ...dividendFields, amount: -850.001 }),
    respond: rowsBySql({ [TXN_STORED]: [storedDividend] }),
    calls: [query(TXN_STORED, [7])],
  },
  {
    name: "updateTransaction notes the units held before a corrected synced dividend",
    run: () => updateTransaction(storedDividend, dividendFields, { ...dividendFields, folio: "F1", amount: -765 }),
    respond: rowsBySql({ [TXN_STORED]: [storedDividend], [UNITS_BEFORE]: [{ u: 100.0000004 }] }),
    calls: [
      query(UNITS_BEFORE, [4, 2, "2024-05-03", 7]),
      query(TXN_STORED, [7]),
      execute("UPDATE transactions SET amount_minor = ?, folio = ?, note = ? WHERE id = ? AND amount_minor IS ? AND folio IS ? AND note IS ?", [
        -76500,
        "F1",
        "Edited for 100 units",
        7,
        -85000,
        null,
        "Before TDS",
      ]),
    ],
  },
  {
    name: "updateTransaction counts no units held as 0",
    run: () => updateTransaction(storedDividend, dividendFields, { ...dividendFields, price: 1, amount: -1 }),
    respond: rowsBySql({ [TXN_STORED]: [storedDividend], [UNITS_BEFORE]: [{ u: null }] }),
    calls: [
      query(UNITS_BEFORE, [4, 2, "2024-05-03", 7]),
      query(TXN_STORED, [7]),
      execute("UPDATE transactions SET price = ?, amount_minor = ?, note = ? WHERE id = ? AND price IS ? AND amount_minor IS ? AND note IS ?", [
        1,
        -100,
        "Edited for 0 units",
        7,
        8.5,
        -85000,
        "Before TDS",
      ]),
    ],
  },
  {
    name: "deleteTransaction of a manual row deletes only the row",
    run: () => deleteTransaction(7),
    respond: rowsBySql({ "SELECT source, source_ref FROM transactions WHERE id=?": [{ source: "manual", source_ref: null }] }),
    calls: [query("SELECT source, source_ref FROM transactions WHERE id=?", [7]), execute("DELETE FROM transactions WHERE id = ?", [7])],
  },
  {
    name: "deleteTransaction of a synced dividend remembers its reference",
    run: () => deleteTransaction(7),
    respond: rowsBySql({
      "SELECT source, source_ref FROM transactions WHERE id=?": [{ source: "yahoo-dividend", source_ref: "div:4:2:2024-05-03" }],
      [DISMISSED_READ]: [{ value: '["div:4:2:2023-05-03"]' }],
    }),
    calls: [
      query("SELECT source, source_ref FROM transactions WHERE id=?", [7]),
      query(DISMISSED_READ),
      execute(DISMISSED_WRITE, ['["div:4:2:2023-05-03","div:4:2:2024-05-03"]']),
      execute("DELETE FROM transactions WHERE id = ?", [7]),
    ],
  },
  {
    name: "deleteTransaction does not repeat a reference already dismissed",
    run: () => deleteTransaction(7),
    respond: rowsBySql({
      "SELECT source, source_ref FROM transactions WHERE id=?": [{ source: "yahoo-dividend", source_ref: "div:4:2:2024-05-03" }],
      [DISMISSED_READ]: [{ value: '["div:4:2:2024-05-03"]' }],
    }),
    calls: [
      query("SELECT source, source_ref FROM transactions WHERE id=?", [7]),
      query(DISMISSED_READ),
      execute(DISMISSED_WRITE, ['["div:4:2:2024-05-03"]']),
      execute("DELETE FROM transactions WHERE id = ?", [7]),
    ],
  },
  {
    name: "deleteTransaction starts a fresh list when the stored one does not parse",
    run: () => deleteTransaction(7),
    respond: rowsBySql({
      "SELECT source, source_ref FROM transactions WHERE id=?": [{ source: "yahoo-dividend", source_ref: "div:4:2:2024-05-03" }],
      [DISMISSED_READ]: [{ value: "{broken" }],
    }),
    calls: [
      query("SELECT source, source_ref FROM transactions WHERE id=?", [7]),
      query(DISMISSED_READ),
      execute(DISMISSED_WRITE, ['["div:4:2:2024-05-03"]']),
      execute("DELETE FROM transactions WHERE id = ?", [7]),
    ],
  },
  {
    name: "deleteTransaction of a synced dividend without a reference remembers nothing",
    run: () => deleteTransaction(7),
    respond: rowsBySql({ "SELECT source, source_ref FROM transactions WHERE id=?": [{ source: "yahoo-dividend", source_ref: null }] }),
    calls: [query("SELECT source, source_ref FROM transactions WHERE id=?", [7]), execute("DELETE FROM transactions WHERE id = ?", [7])],
  },
  {
    name: "deletePosition keeps an instrument that another member's SIP plan still uses",
    run: () => deletePosition(4, 2),
    calls: [
      batch(
        ["DELETE FROM transactions WHERE instrument_id=? AND member_id=?", [4, 2]],
        ["DELETE FROM sips WHERE instrument_id=? AND member_id=?", [4, 2]],
        [
          "DELETE FROM instruments WHERE id=? AND NOT EXISTS (SELECT 1 FROM transactions WHERE instrument_id=?) AND NOT EXISTS (SELECT 1 FROM sips WHERE instrument_id=?)",
          [4, 4, 4],
        ],
      ),
    ],
  },

  // Dividends
  {
    name: "applyDividendChanges sends additions, updates and removals in that order in one batch",
    run: () =>
      applyDividendChanges(4, 2, {
        add: [{ date: "2024-07-01", amount: 1234.565, perShare: 12.34565 }],
        update: [{ id: 11, amount: -1.005, perShare: 0.5, note: "Edited for 2 units" }],
        remove: [12, 13],
      }),
    calls: [
      batch(
        [DIVIDEND_INSERT, [4, 2, "2024-07-01", 12.34565, -123457, "div:4:2:2024-07-01"]],
        [DIVIDEND_UPDATE, [-101, 0.5, "Edited for 2 units", 11]],
        [DIVIDEND_DELETE, [12]],
        [DIVIDEND_DELETE, [13]],
      ),
    ],
  },
  {
    name: "applyDividendChanges sends nothing when there is nothing to change",
    run: () => applyDividendChanges(4, 2, { add: [], update: [], remove: [] }),
    calls: [],
  },
  {
    name: "setDividendAmount stores the amount as money received",
    run: () => setDividendAmount(11, 850.5, "Edited for 100 units"),
    calls: [execute("UPDATE transactions SET amount_minor = ?, note = ? WHERE id = ? AND type = 'dividend'", [-85050, "Edited for 100 units", 11])],
  },

  // Documents
  { name: "listDocuments", run: () => listDocuments(), calls: [query("SELECT * FROM documents ORDER BY category, title")] },
  {
    name: "saveDocument inserts a stored file with absent fields as NULL",
    run: () => saveDocument(storedDoc),
    respond: newRowId,
    calls: [execute(DOCUMENT_INSERT, [null, "Property", "Sale deed", "deed.pdf", null, null, "0f1e-aa", null, null, null])],
    gives: 41,
  },
  {
    name: "saveDocument inserts every given field",
    run: () =>
      saveDocument({ ...storedDoc, member_id: 1, mime: "application/pdf", size: 2048, expiry_date: "2030-01-01", notes: "original in locker", asset_id: 8 }),
    respond: newRowId,
    calls: [execute(DOCUMENT_INSERT, [1, "Property", "Sale deed", "deed.pdf", "application/pdf", 2048, "0f1e-aa", "2030-01-01", "original in locker", 8])],
    gives: 41,
  },
  {
    name: "saveDocument updates the catalogue fields of a row with an id",
    run: () => saveDocument({ ...storedDoc, id: 6, member_id: 1, expiry_date: null, notes: "n" }),
    calls: [execute(DOCUMENT_UPDATE, ["Sale deed", "Property", 1, null, "n", null, 6])],
    gives: 6,
  },
  { name: "deleteDocumentRow", run: () => deleteDocumentRow(6), calls: [execute("DELETE FROM documents WHERE id=?", [6])] },

  // Notes
  { name: "listNotes of a kind", run: () => listNotes("emergency"), calls: [query("SELECT * FROM notes WHERE kind=? ORDER BY id", ["emergency"])] },
  { name: "listNotes of every kind", run: () => listNotes(), calls: [query("SELECT * FROM notes ORDER BY id")] },
  {
    name: "saveNote inserts",
    run: () => saveNote({ kind: "emergency", title: "Access", body: "" }),
    respond: newRowId,
    calls: [execute("INSERT INTO notes(kind, title, body) VALUES (?,?,?)", ["emergency", "Access", ""])],
    gives: 41,
  },
  {
    name: "saveNote updates",
    run: () => saveNote({ id: 2, kind: "emergency", title: "Access", body: "Password manager kit in the locker" }),
    calls: [
      execute("UPDATE notes SET title=?, body=?, updated_at=datetime('now') WHERE id=?", ["Access", "Password manager kit in the locker", 2]),
    ],
    gives: 2,
  },
];

test.each(cases)("$name", async ({ run, calls, respond, gives }) => {
  bridge = installRecordingBridge(respond);
  const result = await run();
  expect(bridge.calls).toEqual(calls);
  if (gives !== undefined) expect(result).toEqual(gives);
});

describe("failures", () => {
  test("linkAmfiCode refuses a scheme another instrument tracks, before writing", async () => {
    bridge = installRecordingBridge(rowsBySql({ "SELECT name FROM instruments WHERE amfi_code = ? AND id != ?": [{ name: "PPFAS Flexi" }] }));
    await expect(linkAmfiCode(4, "122639")).rejects.toThrow("That scheme is already tracked as “PPFAS Flexi”.");
    expect(bridge.calls.map((call) => call.command)).toEqual(["db_query"]);
  });

  test("a native error stops a read-then-write function before it writes", async () => {
    bridge = installRecordingBridge((call) => {
      if (call.command === "db_query") throw "locked";
      return emptyLedger(call);
    });
    await expect(deleteTransaction(7)).rejects.toBe("locked");
    expect(bridge.calls.map((call) => call.command)).toEqual(["db_query"]);
  });
});

describe("paise of each repository that stores money", () => {
  // The rounding itself is tested with the formatters; these rows check that
  // each write uses it on the right sign.
  test.each([
    [1234.565, 123457],
    [1.005, 101],
    [-1.005, -100],
    [0.005, 1],
    [-0.005, 0],
    [0.1 + 0.2, 30],
  ])("addTransaction of %s rupees stores %s paise", async (amount, paise) => {
    bridge = installRecordingBridge();
    await addTransaction({ instrument_id: 1, member_id: 1, date: "2024-01-01", type: "buy", units: 1, amount });
    expect((bridge.calls[0].args.params as unknown[])[7]).toBe(paise);
  });

  test.each([
    [1.005, -101],
    [-1.005, -101],
    [0.005, -1],
    [-0.004, 0],
  ])("a dividend of %s rupees is stored as %s paise received", async (amount, paise) => {
    bridge = installRecordingBridge();
    await setDividendAmount(1, amount, null);
    await applyDividendChanges(1, 1, { add: [{ date: "2024-01-01", amount, perShare: 1 }], update: [], remove: [] });
    const [setAmount, batched] = bridge.calls;
    expect((setAmount.args.params as unknown[])[0]).toBe(paise);
    expect((batched.args.statements as { params: unknown[] }[])[0].params[4]).toBe(paise);
  });
});

test("dividendRef names the holding and the ex-date", () => {
  expect(dividendRef(4, 2, "2024-07-01")).toBe("div:4:2:2024-07-01");
});
