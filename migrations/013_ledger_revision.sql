-- The ledger's revision: one number that every write of a row advances, so
-- that a figure derived from the ledger and kept for speed (the dashboard's
-- cached figures) can tell whether the ledger changed since it was computed.
-- Triggers advance it, not the program, so no write path can forget it.
-- Every table but these two and SQLite's own has the three triggers; a
-- later script that adds or rebuilds a table gives it the three again.
CREATE TABLE ledger_revision (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  revision INTEGER NOT NULL
);
INSERT INTO ledger_revision (id, revision) VALUES (1, 1);

-- The dashboard as last computed, stored under the revision read before its
-- reads began and under what else it depends on (`key`: the date, the
-- member, the year basis and the page's build). Writing it advances nothing.
CREATE TABLE dashboard_cache (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  revision INTEGER NOT NULL,
  key TEXT NOT NULL,
  figures TEXT NOT NULL
);

CREATE TRIGGER revision_assets_insert AFTER INSERT ON assets FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_assets_update AFTER UPDATE ON assets FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_assets_delete AFTER DELETE ON assets FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_backup_state_insert AFTER INSERT ON backup_state FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_backup_state_update AFTER UPDATE ON backup_state FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_backup_state_delete AFTER DELETE ON backup_state FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_documents_insert AFTER INSERT ON documents FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_documents_update AFTER UPDATE ON documents FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_documents_delete AFTER DELETE ON documents FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_folios_insert AFTER INSERT ON folios FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_folios_update AFTER UPDATE ON folios FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_folios_delete AFTER DELETE ON folios FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_fx_rates_insert AFTER INSERT ON fx_rates FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_fx_rates_update AFTER UPDATE ON fx_rates FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_fx_rates_delete AFTER DELETE ON fx_rates FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_history_insert AFTER INSERT ON history FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_history_update AFTER UPDATE ON history FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_history_delete AFTER DELETE ON history FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_imports_insert AFTER INSERT ON imports FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_imports_update AFTER UPDATE ON imports FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_imports_delete AFTER DELETE ON imports FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_income_insert AFTER INSERT ON income FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_income_update AFTER UPDATE ON income FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_income_delete AFTER DELETE ON income FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_instruments_insert AFTER INSERT ON instruments FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_instruments_update AFTER UPDATE ON instruments FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_instruments_delete AFTER DELETE ON instruments FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_members_insert AFTER INSERT ON members FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_members_update AFTER UPDATE ON members FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_members_delete AFTER DELETE ON members FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_mf_schemes_insert AFTER INSERT ON mf_schemes FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_mf_schemes_update AFTER UPDATE ON mf_schemes FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_mf_schemes_delete AFTER DELETE ON mf_schemes FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_notes_insert AFTER INSERT ON notes FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_notes_update AFTER UPDATE ON notes FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_notes_delete AFTER DELETE ON notes FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_prices_insert AFTER INSERT ON prices FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_prices_update AFTER UPDATE ON prices FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_prices_delete AFTER DELETE ON prices FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_property_entries_insert AFTER INSERT ON property_entries FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_property_entries_update AFTER UPDATE ON property_entries FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_property_entries_delete AFTER DELETE ON property_entries FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_property_values_insert AFTER INSERT ON property_values FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_property_values_update AFTER UPDATE ON property_values FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_property_values_delete AFTER DELETE ON property_values FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_settings_insert AFTER INSERT ON settings FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_settings_update AFTER UPDATE ON settings FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_settings_delete AFTER DELETE ON settings FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_sips_insert AFTER INSERT ON sips FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_sips_update AFTER UPDATE ON sips FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_sips_delete AFTER DELETE ON sips FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_transactions_insert AFTER INSERT ON transactions FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_transactions_update AFTER UPDATE ON transactions FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_transactions_delete AFTER DELETE ON transactions FOR EACH ROW
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

-- The page stores today's snapshot after every computation of the family's
-- portfolio; if that advanced the revision, no cached dashboard would ever
-- match. The dashboard reads only snapshots at least a week older than its
-- date, so a row dated today (the ledger's local today) changes no figure it
-- draws today, and a cached dashboard is only ever shown on its own date.
-- Every other row counts: a snapshot dated before today, or one written under
-- a clock that disagrees with the ledger's (a page whose date is not the
-- ledger's today), advances the revision, which at worst recomputes.

CREATE TRIGGER revision_snapshots_insert AFTER INSERT ON snapshots FOR EACH ROW
  WHEN NEW.date <> date('now', 'localtime')
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_snapshots_update AFTER UPDATE ON snapshots FOR EACH ROW
  WHEN OLD.date <> date('now', 'localtime') OR NEW.date <> date('now', 'localtime')
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;

CREATE TRIGGER revision_snapshots_delete AFTER DELETE ON snapshots FOR EACH ROW
  WHEN OLD.date <> date('now', 'localtime')
BEGIN
  UPDATE ledger_revision SET revision = revision + 1 WHERE id = 1;
END;
