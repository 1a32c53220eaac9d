-- Recurring property entries get their changes and month overrides; a
-- document can belong to an asset.
ALTER TABLE property_entries ADD COLUMN data TEXT NOT NULL DEFAULT '{}';
ALTER TABLE documents ADD COLUMN asset_id INTEGER REFERENCES assets(id) ON DELETE SET NULL;
CREATE INDEX ix_documents_asset ON documents(asset_id);
