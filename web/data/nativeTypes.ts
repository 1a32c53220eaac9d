// The shapes of the native commands' answers, as the page receives them.

export type VaultStatus = { exists: boolean; unlocked: boolean; data_dir: string };

export type StoredDocument = { blob_id: string; file_name: string; size: number; mime: string };

/** One dated value of a native series; `nav` is a close, NAV, rate, dividend or split ratio. */
export type PricePoint = { date: string; nav: number };

export type Quote = {
  symbol: string;
  price: number | null;
  prev_close: number | null;
  currency: string | null;
  date: string | null;
  error: string | null;
};

export type DividendsAndSplits = { dividends: PricePoint[]; splits: PricePoint[] };

export type SearchHit = {
  symbol: string;
  name: string;
  exchange: string;
  kind: "ETF" | "EQUITY" | "MUTUALFUND" | "CRYPTOCURRENCY";
};

export type FxRate = { currency: string; rate: number; date: string };

export type NseListing = { symbol: string; name: string; isin: string; listed: string | null };

export type NseSymbolChange = { name: string; old: string; new: string; date: string | null };

export type DriveBackupFile = {
  id: string;
  name: string;
  size: string | null;
  createdTime: string | null;
  computer: string | null;
};

export type DriveStatus = {
  connected: boolean;
  built_in: boolean;
  account: string | null;
  auto: boolean;
  busy: boolean;
  last_ok_at: string | null;
  last_error: string | null;
  pending: boolean;
  /** Google removed the app's access (the tokens are gone); until a new sign-in or a disconnect. */
  access_removed: boolean;
};
