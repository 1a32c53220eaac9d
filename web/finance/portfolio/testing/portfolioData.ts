// Small raw reads for tests of the portfolio and the tracks: each builder
// fills the columns a test does not care about.
import type { Asset, DocumentRow, Member, Transaction } from "../../../data";
import type { PortfolioData, PortfolioInstrument, PriceRow } from "..";

export function portfolioData(parts: Partial<PortfolioData> = {}): PortfolioData {
  return {
    members: [],
    instruments: [],
    txns: [],
    prices: [],
    fx: [],
    fxHistory: new Map(),
    assets: [],
    documents: [],
    folios: [],
    notes: [],
    settings: {},
    snapshots: [],
    lastImport: null,
    ...parts,
  };
}

export function member(id: number, fields: Partial<Member> = {}): Member {
  return {
    id,
    name: `Member ${id}`,
    relation: null,
    dob: null,
    pan: null,
    color: null,
    sort: id,
    created_at: "2020-01-01 00:00:00",
    residency: "resident",
    tax_slab: null,
    ...fields,
  };
}

export function instrument(id: number, fields: Partial<PortfolioInstrument> = {}): PortfolioInstrument {
  return {
    id,
    kind: "mf",
    name: `Fund ${id}`,
    isin: null,
    amfi_code: null,
    symbol: null,
    exchange: null,
    currency: "INR",
    country: "IN",
    category: null,
    created_at: "2020-01-01 00:00:00",
    fmv_2018: null,
    data: "{}",
    mf_category: null,
    ...fields,
  };
}

let nextTxnId = 1;

/** A purchase of `units` at `price` unless told otherwise; amounts in rupees, put in positive. */
export function txn(
  instrumentId: number,
  memberId: number,
  date: string,
  units: number,
  price: number | null,
  fields: Partial<Transaction> & { amount?: number } = {},
): Transaction {
  const { amount, ...rest } = fields;
  return {
    id: nextTxnId++,
    instrument_id: instrumentId,
    member_id: memberId,
    folio: null,
    date,
    type: units < 0 ? "sell" : "buy",
    units,
    price,
    amount_minor: Math.round((amount ?? units * (price ?? 0)) * 100),
    note: null,
    source: "manual",
    source_ref: null,
    acquired: null,
    ...rest,
  };
}

export function price(instrumentId: number, date: string, close: number, prevClose: number | null = null, source = "AMFI"): PriceRow {
  return { instrument_id: instrumentId, date, close, prev_close: prevClose, source, fetched_at: `${date} 18:00:00` };
}

let nextAssetId = 1;

/** An asset row; `data` is written as the stored JSON text. */
export function asset(type: string, data: Record<string, unknown>, fields: Partial<Asset> = {}): Asset {
  return {
    id: nextAssetId++,
    member_id: null,
    type,
    name: `${type} ${nextAssetId}`,
    institution: null,
    currency: "INR",
    data: JSON.stringify(data),
    nominee: null,
    maturity_date: null,
    is_closed: 0,
    notes: null,
    created_at: "2020-01-01 00:00:00",
    updated_at: "2020-01-01 00:00:00",
    ...fields,
  };
}

export function document(title: string, fields: Partial<DocumentRow> = {}): DocumentRow {
  return {
    id: nextAssetId++,
    member_id: null,
    category: "identity",
    title,
    file_name: `${title}.pdf`,
    mime: "application/pdf",
    size: 1000,
    blob_id: `blob-${title}`,
    expiry_date: null,
    notes: null,
    created_at: "2020-01-01 00:00:00",
    asset_id: null,
    ...fields,
  };
}
