// Every cached read's key, in one place. Keys are arrays so that a prefix
// marks a whole family of reads stale: everything under "portfolio" is
// refreshed after a price run.
export const queryKeys = {
  /** Every read derived from the portfolio's ledger read (tracks included). */
  portfolioAll: ["portfolio"] as const,
  /** A marker the shared ledger read watches: every invalidation of the portfolio's reads reaches it (see sharedLedgerRead.ts). */
  ledgerWrites: ["portfolio", "ledger-writes"] as const,
  /** null is the whole family. */
  portfolio: (memberId: number | null) => ["portfolio", memberId] as const,
  /** Income, loans, policies, payroll accounts and SIP plans the money model reads; under "portfolio" so writes refresh it. */
  cashSources: (memberId: number | null) => ["portfolio", "cash-sources", memberId] as const,
  /** The dashboard's view stored in the ledger, if current; under "portfolio" so that every write reads it again (and finds it no longer current). */
  storedDashboard: (memberId: number | null, basis: string, date: string) => ["portfolio", "dashboard-view", memberId, basis, date] as const,
  /** One holding's ledger rows, newest first. */
  transactions: (instrumentId: number, memberId: number) => ["portfolio", "txns", instrumentId, memberId] as const,
  /** One `instruments` row as stored. */
  instrument: (instrumentId: number) => ["instrument", instrumentId] as const,
  /** Every position's capital gains with each member's slab; under "portfolio" so writes refresh it. */
  capitalGains: ["portfolio", "capgains"] as const,
  /** Every SIP plan; under "portfolio" so writes refresh it. */
  sips: ["portfolio", "sips"] as const,
  /** One member's tax planner for one financial year; under "portfolio" so writes refresh it. */
  taxPlan: (memberId: number | null, fy: number) => ["portfolio", "tax-plan", memberId, fy] as const,
  /** Past dividends and splits of a symbol from the quote service. */
  dividends: (symbol: string) => ["dividends", symbol] as const,
  /** A symbol's weekly closes from the quote service, for the page's life. */
  holdingSeries: (symbol: string) => ["holding-series", symbol] as const,
  /** A holding's price history for its growth chart: daily NAV for a fund, weekly closes otherwise. */
  growthSeries: (kind: string, amfiCode: string | null, symbol: string | null) => ["holding-series", kind, amfiCode, symbol] as const,
  /** The liquid fund the what-if paths compare against, from the AMFI list. */
  liquidFund: ["liquid-fund"] as const,
  /** One symbol's quote from the quote service. */
  quote: (symbol: string) => ["quote", symbol] as const,
  /** The setting `demergers_dismissed`, read as a set; under "settings" so writes refresh it. */
  demergersDismissed: ["settings", "demergers_dismissed"] as const,
  /** The setting `splits_dismissed`, read as a list; under "settings" so writes refresh it. */
  splitsDismissed: ["settings", "splits_dismissed"] as const,
  members: ["members"] as const,
  /** The newest rows of `imports`. */
  imports: ["imports"] as const,
  driveStatus: ["drive-status"] as const,
  /** Every setting, as `allSettings` gives them. */
  settings: ["settings"] as const,
  /** `vault_status`: whether a ledger exists, is unlocked, and the data folder. */
  vaultStatus: ["status"] as const,
  documents: ["documents"] as const,
  notes: (kind: string) => ["notes", kind] as const,
};
