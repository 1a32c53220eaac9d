-- The base schema: the family, its holdings and their prices, and the
-- application's own tables.

CREATE TABLE members (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  relation TEXT,
  dob TEXT,
  pan TEXT,
  color TEXT,
  sort INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE instruments (
  id INTEGER PRIMARY KEY,
  kind TEXT NOT NULL CHECK (kind IN ('mf', 'stock', 'etf', 'crypto')),
  name TEXT NOT NULL,
  isin TEXT,
  amfi_code TEXT,
  symbol TEXT,
  exchange TEXT,
  currency TEXT NOT NULL DEFAULT 'INR',
  country TEXT NOT NULL DEFAULT 'IN',
  category TEXT,
  created_at TEXT NOT NULL DEFAULT (datetime('now'))
);
-- SQLite lets any number of NULLs through a unique index, so these are
-- unique only where a code is present, and ON CONFLICT(symbol) can use them.
CREATE UNIQUE INDEX ux_instr_amfi ON instruments(amfi_code);
CREATE UNIQUE INDEX ux_instr_symbol ON instruments(symbol);

CREATE TABLE transactions (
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
  source_ref TEXT UNIQUE,
  created_at TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE INDEX ix_txn_instr ON transactions(instrument_id, member_id, date);

CREATE TABLE prices (
  instrument_id INTEGER NOT NULL REFERENCES instruments(id) ON DELETE CASCADE,
  date TEXT NOT NULL,
  close REAL NOT NULL,
  prev_close REAL,
  source TEXT,
  fetched_at TEXT NOT NULL DEFAULT (datetime('now')),
  PRIMARY KEY (instrument_id, date)
);

CREATE TABLE fx_rates (
  currency TEXT NOT NULL,
  date TEXT NOT NULL,
  rate_to_inr REAL NOT NULL,
  source TEXT,
  PRIMARY KEY (currency, date)
);

CREATE TABLE mf_schemes (
  code TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  isin_growth TEXT,
  isin_reinv TEXT,
  nav REAL,
  nav_date TEXT,
  category TEXT
);
CREATE INDEX ix_mf_isin ON mf_schemes(isin_growth);
CREATE INDEX ix_mf_isin2 ON mf_schemes(isin_reinv);

CREATE TABLE assets (
  id INTEGER PRIMARY KEY,
  member_id INTEGER REFERENCES members(id) ON DELETE CASCADE,
  type TEXT NOT NULL,
  name TEXT NOT NULL,
  institution TEXT,
  currency TEXT NOT NULL DEFAULT 'INR',
  data TEXT NOT NULL DEFAULT '{}',
  nominee TEXT,
  maturity_date TEXT,
  is_closed INTEGER NOT NULL DEFAULT 0,
  notes TEXT,
  created_at TEXT NOT NULL DEFAULT (datetime('now')),
  updated_at TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE documents (
  id INTEGER PRIMARY KEY,
  member_id INTEGER REFERENCES members(id) ON DELETE SET NULL,
  category TEXT NOT NULL,
  title TEXT NOT NULL,
  file_name TEXT NOT NULL,
  mime TEXT,
  size INTEGER,
  blob_id TEXT NOT NULL,
  expiry_date TEXT,
  notes TEXT,
  created_at TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE notes (
  id INTEGER PRIMARY KEY,
  kind TEXT NOT NULL,
  title TEXT NOT NULL,
  body TEXT NOT NULL DEFAULT '',
  updated_at TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE settings (
  key TEXT PRIMARY KEY,
  value TEXT
);

-- member_id 0 is the whole family, so it carries no foreign key.
CREATE TABLE snapshots (
  date TEXT NOT NULL,
  member_id INTEGER NOT NULL DEFAULT 0,
  assets REAL NOT NULL,
  liabilities REAL NOT NULL,
  invested REAL NOT NULL,
  PRIMARY KEY (date, member_id)
);

CREATE TABLE imports (
  id INTEGER PRIMARY KEY,
  file_name TEXT,
  format TEXT,
  investor TEXT,
  stats TEXT,
  imported_at TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE folios (
  folio TEXT NOT NULL,
  isin TEXT NOT NULL,
  member_id INTEGER REFERENCES members(id) ON DELETE CASCADE,
  nominees TEXT,
  registrar TEXT,
  PRIMARY KEY (folio, isin)
);
