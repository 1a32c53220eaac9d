-- A statement row's reference names the row, not whose it is: two members
-- may each hold the same row of their own statements (the same share, the
-- same quantity, the same date), while one member never holds it twice. So
-- the reference is unique per member. The stored references stay as they
-- are, so a statement imported before still adds nothing the second time.
--
-- statement_units: on the rows that bring a holding to what a statement
-- says the member held on the row's date, those units, so that statements
-- imported later, in any order, can settle the holding again.
--
-- SQLite cannot change a column's constraint in place: the table is built
-- again with every row, and its index and change-counting triggers with it.
-- Copying the rows counts no change, since no family data changes.

CREATE TABLE transactions_by_member (
  id INTEGER PRIMARY KEY,
  instrument_id INTEGER NOT NULL REFERENCES instruments(id) ON DELETE CASCADE,
  member_id INTEGER NOT NULL REFERENCES members(id) ON DELETE CASCADE,
  folio TEXT,
  date TEXT NOT NULL,
  type TEXT NOT NULL,
  units REAL NOT NULL DEFAULT 0,
  price REAL,
  amount_minor INTEGER NOT NULL DEFAULT 0,
  note TEXT,
  source TEXT NOT NULL DEFAULT 'manual',
  source_ref TEXT,
  created_at TEXT NOT NULL DEFAULT (datetime('now')),
  acquired TEXT,
  statement_units REAL,
  UNIQUE (member_id, source_ref)
);

INSERT INTO transactions_by_member
  (id, instrument_id, member_id, folio, date, type, units, price, amount_minor, note, source, source_ref, created_at, acquired)
SELECT id, instrument_id, member_id, folio, date, type, units, price, amount_minor, note, source, source_ref, created_at, acquired
FROM transactions;

DROP TABLE transactions;
ALTER TABLE transactions_by_member RENAME TO transactions;

CREATE INDEX ix_txn_instr ON transactions(instrument_id, member_id, date);

CREATE TRIGGER backup_transactions_insert AFTER INSERT ON transactions FOR EACH ROW
BEGIN
  UPDATE backup_state SET seq = seq + 1, changed_at = CAST(strftime('%s','now') AS INTEGER) WHERE id = 1;
END;

CREATE TRIGGER backup_transactions_update AFTER UPDATE ON transactions FOR EACH ROW
BEGIN
  UPDATE backup_state SET seq = seq + 1, changed_at = CAST(strftime('%s','now') AS INTEGER) WHERE id = 1;
END;

CREATE TRIGGER backup_transactions_delete AFTER DELETE ON transactions FOR EACH ROW
BEGIN
  UPDATE backup_state SET seq = seq + 1, changed_at = CAST(strftime('%s','now') AS INTEGER) WHERE id = 1;
END;
