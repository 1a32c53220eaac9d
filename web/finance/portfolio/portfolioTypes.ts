// The raw read of the ledger that every valuation starts from, and the
// portfolio computed from it.
import type { Asset, DocumentRow, Instrument, Member, Note, Transaction } from "../../data";
import type { AssetClassKey } from "../catalog";
import type { CashFlow, StoredData } from "../maths";
import type { FxRow, HistoryMap } from "./fxRates";

export type PortfolioInstrument = Instrument & { mf_category: string | null };

/** One of an instrument's two latest `prices` rows. */
export type PriceRow = {
  instrument_id: number;
  date: string;
  close: number;
  prev_close: number | null;
  source: string | null;
  fetched_at: string;
};

export type FolioRow = { folio: string; isin: string; member_id: number | null; nominees: string | null };

/** Member 0 is the whole family. */
export type SnapshotRow = { date: string; member_id: number; assets: number; liabilities: number; invested: number };

export type PortfolioData = {
  members: Member[];
  instruments: PortfolioInstrument[];
  /** By date, then id. */
  txns: Transaction[];
  prices: PriceRow[];
  fx: FxRow[];
  /** "fx:<code>" → month-end rates; empty when the history could not be read. */
  fxHistory: HistoryMap;
  assets: Asset[];
  /** Newest first. */
  documents: DocumentRow[];
  folios: FolioRow[];
  notes: Note[];
  settings: Record<string, string>;
  /** The last six years, oldest first. */
  snapshots: SnapshotRow[];
  /** `imported_at` of the latest statement import other than a pension statement. */
  lastImport: string | null;
};

/** One instrument held by one member. */
export type Position = {
  /** "<instrument id>:<member id>". */
  key: string;
  instrument: PortfolioInstrument;
  memberId: number;
  folio: string | null;
  units: number;
  invested: number;
  value: number;
  dayChange: number;
  price: number | null;
  priceDate: string | null;
  priceSource: string | null;
  stale: boolean;
  noPrice: boolean;
  noFx: boolean;
  shortUnits: number;
  xirr: number | null;
  /** Investor's sign: money put in negative, money received positive. */
  flows: CashFlow[];
  bucket: AssetClassKey;
  closed: boolean;
  realized: number;
  dividends: number;
  proceeds: number;
};

/** One `assets` row valued by its asset type. */
export type ManualHolding = {
  asset: Asset;
  data: StoredData;
  typeLabel: string;
  value: number;
  invested: number;
  liability: boolean;
  estimated: boolean;
  bucket: AssetClassKey;
  maturity: string | null;
  xirr: number | null;
};

export type PortfolioTotals = {
  assets: number;
  liabilities: number;
  netWorth: number;
  invested: number;
  marketValue: number;
  marketInvested: number;
  dayChange: number;
  xirr: number | null;
  lifeCover: number;
  lifePolicies: number;
  healthCover: number;
};

export type AllocationSlice = { key: AssetClassKey; label: string; value: number; pct: number };
export type MemberNet = { member: Member; net: number; pct: number };
export type NetWorthChange = { delta: number; since: string; days: number };
export type RefreshIssues = { holdings: number; sources: number };

/** A built-in demerger the holding took part in but has not recorded. */
export type DemergerSuggestion = { name: string; child: string; units: number; date: string; key: string };

export type Portfolio = {
  asOf: string;
  memberId: number | null;
  /** Open and closed, largest value first. */
  positions: Position[];
  manual: ManualHolding[];
  closedManual: ManualHolding[];
  totals: PortfolioTotals;
  allocation: AllocationSlice[];
  byMember: MemberNet[];
  events: PortfolioEvent[];
  checks: PortfolioCheck[];
  completeness: number;
  change: NetWorthChange | null;
  goldPerGram: number | null;
  pricesUpdatedAt: string | null;
  refreshIssues: RefreshIssues | null;
  lastPriceDate: string | null;
  dayByBucket: Partial<Record<AssetClassKey, number>>;
  staleCount: number;
};

export type PortfolioEventKind = "maturity" | "emi" | "premium" | "expiry";

export type PortfolioEvent = {
  date: string;
  title: string;
  detail: string;
  amount: number | null;
  kind: PortfolioEventKind;
  /** The page that shows the item. */
  to: string;
};

export type PortfolioCheck = {
  /** nominees, balances, cas, cover, emergency, docs, backup, demerger-<key>, dead-prices, prices, fx, nri */
  id: string;
  label: string;
  detail: string;
  done: boolean;
  to: string;
};
