// Small writers of ledger rows for tests against a real ledger, so that a
// test states only the fields that matter to it.
import { saveMember } from "../data/members";
import { dbExecute, type SqlValue } from "../data/sql";

export function addMember(name = "Asha"): Promise<number> {
  return saveMember({ name });
}

export type InstrumentRow = {
  kind: "mf" | "stock" | "etf" | "crypto";
  name: string;
  isin?: string | null;
  amfi_code?: string | null;
  symbol?: string | null;
  currency?: string;
  data?: string;
};

export async function addInstrument(row: InstrumentRow): Promise<number> {
  const result = await dbExecute(
    "INSERT INTO instruments(kind, name, isin, amfi_code, symbol, currency, data) VALUES (?,?,?,?,?,?,?)",
    [row.kind, row.name, row.isin ?? null, row.amfi_code ?? null, row.symbol ?? null, row.currency ?? "INR", row.data ?? "{}"],
  );
  return result.last_insert_id;
}

export type TransactionRowInput = {
  instrumentId: number;
  memberId: number;
  date: string;
  units: number;
  price: number | null;
  /** Paise; units × price × 100 when absent. */
  amountMinor?: number;
  type?: string;
  source?: string;
  sourceRef?: string | null;
  note?: string | null;
  folio?: string | null;
};

export async function addTransactionRow(row: TransactionRowInput): Promise<number> {
  const amountMinor = row.amountMinor ?? Math.round(row.units * (row.price ?? 0) * 100);
  const params: SqlValue[] = [
    row.instrumentId,
    row.memberId,
    row.folio ?? null,
    row.date,
    row.type ?? "buy",
    row.units,
    row.price,
    amountMinor,
    row.note ?? null,
    row.source ?? "manual",
    row.sourceRef ?? null,
  ];
  const result = await dbExecute(
    "INSERT INTO transactions(instrument_id, member_id, folio, date, type, units, price, amount_minor, note, source, source_ref)" +
      " VALUES (?,?,?,?,?,?,?,?,?,?,?)",
    params,
  );
  return result.last_insert_id;
}

export async function addPrice(
  instrumentId: number,
  date: string,
  close: number,
  source: string | null = "Yahoo",
  prevClose: number | null = null,
): Promise<void> {
  await dbExecute("INSERT INTO prices(instrument_id, date, close, prev_close, source) VALUES (?,?,?,?,?)", [
    instrumentId,
    date,
    close,
    prevClose,
    source,
  ]);
}
