-- A member's id is never given to a later member. Snapshots and the tax
-- page's amounts are keyed by member id without a foreign key, so a new member
-- who took a deleted member's id would take over their history and their
-- deductions. AUTOINCREMENT makes every new id larger than any used before.
--
-- SQLite cannot add AUTOINCREMENT in place: the table is built again with
-- every row, ids included, and its change-counting triggers with it. The
-- migration runs with foreign keys off, so dropping the old table removes no
-- member's rows; the other tables name members(id) and so refer to the new
-- table once it takes the name. Copying the rows counts no change, since no
-- family data changes.

CREATE TABLE members_never_reused (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  relation TEXT,
  dob TEXT,
  pan TEXT,
  color TEXT,
  sort INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL DEFAULT (datetime('now')),
  residency TEXT NOT NULL DEFAULT 'resident',
  tax_slab REAL
);

INSERT INTO members_never_reused (id, name, relation, dob, pan, color, sort, created_at, residency, tax_slab)
SELECT id, name, relation, dob, pan, color, sort, created_at, residency, tax_slab FROM members;

DROP TABLE members;
ALTER TABLE members_never_reused RENAME TO members;

-- A member deleted before this script may have left snapshots or tax amounts
-- under an id above every remaining member's: the next id starts above those
-- too. A tax_entries key is "<member id>:<year>"; an unreadable value names
-- no one.
DELETE FROM sqlite_sequence WHERE name = 'members';
INSERT INTO sqlite_sequence (name, seq)
SELECT 'members', max(used) FROM (
  SELECT coalesce(max(id), 0) AS used FROM members
  UNION ALL
  SELECT coalesce(max(member_id), 0) FROM snapshots
  UNION ALL
  SELECT coalesce(max(CAST(entry.key AS INTEGER)), 0)
  FROM settings,
       json_each(CASE WHEN json_valid(settings.value)
                      THEN CASE WHEN json_type(settings.value) = 'object' THEN settings.value ELSE '{}' END
                      ELSE '{}' END) AS entry
  WHERE settings.key = 'tax_entries'
);

CREATE TRIGGER backup_members_insert AFTER INSERT ON members FOR EACH ROW
BEGIN
  UPDATE backup_state SET seq = seq + 1, changed_at = CAST(strftime('%s','now') AS INTEGER) WHERE id = 1;
END;

CREATE TRIGGER backup_members_update AFTER UPDATE ON members FOR EACH ROW
BEGIN
  UPDATE backup_state SET seq = seq + 1, changed_at = CAST(strftime('%s','now') AS INTEGER) WHERE id = 1;
END;

CREATE TRIGGER backup_members_delete AFTER DELETE ON members FOR EACH ROW
BEGIN
  UPDATE backup_state SET seq = seq + 1, changed_at = CAST(strftime('%s','now') AS INTEGER) WHERE id = 1;
END;
