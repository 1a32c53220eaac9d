-- Month-end series for the growth report, kept apart from the latest prices.
-- Keys: 'i:' and an instrument id, 'fx:' and a currency code, 'gold:usd_oz'.
CREATE TABLE history (
  key TEXT NOT NULL,
  date TEXT NOT NULL,
  value REAL NOT NULL,
  PRIMARY KEY (key, date)
);
