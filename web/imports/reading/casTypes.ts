// A consolidated account statement as the parsers read it, before anything
// reaches the ledger.

export type CasFormat = "CAMS_KFIN" | "NSDL_CDSL";

/** The ledger's transaction types that a statement row can become. */
export type CasTransactionType =
  | "buy"
  | "sell"
  | "sip"
  | "switch_in"
  | "switch_out"
  | "transmission_in"
  | "transmission_out"
  | "merger_in"
  | "merger_out"
  | "dividend_reinvest"
  | "dividend"
  | "bonus"
  | "opening"
  | "reversal"
  | "rejected";

export type CasTransaction = {
  date: string;
  description: string;
  type: CasTransactionType;
  /** Rupees: positive for money put in, negative for money received. */
  amount: number;
  /** Signed: negative when units leave the holding. */
  units: number;
  price: number | null;
  /** Units held after the row, when the statement prints them. */
  balance: number | null;
  /** Rupees of tax deducted at source from a dividend, printed on a line of its own after it. */
  tds?: number;
};

export type CasSchemeKind = "mf" | "etf" | "stock" | "bond";

export type CasScheme = {
  kind: CasSchemeKind;
  name: string;
  /** Twelve characters, in capitals. */
  isin: string;
  /** Without spaces; null for demat holdings. */
  folio: string | null;
  registrar: string | null;
  nominees: string[];
  /** In statement order. */
  txns: CasTransaction[];
  /** 0 when the statement does not say. */
  openingUnits: number;
  closingUnits: number;
  nav: number | null;
  navDate: string | null;
  cost: number | null;
  value: number | null;
};

export type CasInvestor = { name: string | null; pan: string | null; email: string | null };

export type CasPeriod = { from: string | null; to: string | null };

export type CasStatement = {
  format: CasFormat;
  investor: CasInvestor;
  period: CasPeriod;
  schemes: CasScheme[];
  /** Shown above the preview. */
  warnings: string[];
  /**
   * A depository statement's ISINs whose rows could not be read: it lists
   * them, so their holdings are not closed, but says nothing of their units.
   */
  unread?: string[];
};
