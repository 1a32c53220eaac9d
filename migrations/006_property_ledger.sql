-- The property ledger: what a property cost over time and its dated
-- valuations, for the whole property (the owner's share is applied later).
CREATE TABLE property_entries (
  id INTEGER PRIMARY KEY,
  asset_id INTEGER NOT NULL REFERENCES assets(id) ON DELETE CASCADE,
  date TEXT NOT NULL,
  kind TEXT NOT NULL,
  amount REAL NOT NULL,
  frequency TEXT,
  end_date TEXT,
  note TEXT,
  created_at TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE INDEX ix_property_entries_asset ON property_entries(asset_id, date);

CREATE TABLE property_values (
  asset_id INTEGER NOT NULL REFERENCES assets(id) ON DELETE CASCADE,
  date TEXT NOT NULL,
  value REAL NOT NULL,
  source TEXT,
  PRIMARY KEY (asset_id, date)
);

-- Properties kept their cost and value in their data until now: carry them
-- into the ledger, then mark every property as ledger-backed so the property
-- form stops editing those fields directly.
INSERT INTO property_entries (asset_id, date, kind, amount, note)
SELECT id, json_extract(data, '$.purchase_date'), 'purchase',
       CAST(json_extract(data, '$.purchase_price') AS REAL), 'Purchase price (incl. registration)'
FROM assets
WHERE type = 'real_estate'
  AND json_extract(data, '$.purchase_date') IS NOT NULL
  AND CAST(json_extract(data, '$.purchase_price') AS REAL) > 0;

INSERT OR IGNORE INTO property_values (asset_id, date, value, source)
SELECT id, COALESCE(json_extract(data, '$.valued_on'), date('now')),
       CAST(json_extract(data, '$.current_value') AS REAL), 'Own estimate'
FROM assets
WHERE type = 'real_estate'
  AND CAST(json_extract(data, '$.current_value') AS REAL) > 0;

UPDATE assets SET data = json_set(data, '$.ledger', 1) WHERE type = 'real_estate';
