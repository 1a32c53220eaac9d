import { dbExecute, dbFirst, type SqlValue, type Stmt } from "./sql";

export type InstrumentKind = "mf" | "stock" | "etf" | "crypto";

export type Instrument = {
  id: number;
  kind: InstrumentKind;
  name: string;
  isin: string | null;
  amfi_code: string | null;
  symbol: string | null;
  exchange: string | null;
  currency: string;
  country: string;
  category: string | null;
  created_at: string;
  /** Fair market value per unit on 31 Jan 2018, for grandfathered long-term gains. */
  fmv_2018: number | null;
  /** JSON object text: symbol_history, keep_symbol. */
  data: string;
};

export type InstrumentInput = {
  kind: InstrumentKind;
  name: string;
  isin?: string | null;
  amfi_code?: string | null;
  symbol?: string | null;
  exchange?: string | null;
  currency: string;
  country?: string | null;
  category?: string | null;
};

/** Fails with a sentence naming the instrument that already tracks the scheme. */
export async function linkAmfiCode(instrumentId: number, amfiCode: string): Promise<void> {
  const holder = await dbFirst<{ name: string }>("SELECT name FROM instruments WHERE amfi_code = ? AND id != ?", [
    amfiCode,
    instrumentId,
  ]);
  if (holder) throw new Error(`That scheme is already tracked as “${holder.name}”.`);
  await dbExecute("UPDATE instruments SET amfi_code = ? WHERE id = ? AND kind = 'mf'", [amfiCode, instrumentId]);
}

/** An instrument already stored, with the codes it is priced by. */
export type FoundInstrument = { id: number; symbol: string | null; amfi_code: string | null };

/** The instrument with the same AMFI code, else the same symbol, else the same ISIN and kind; null when none matches. */
export async function findInstrument(instrument: InstrumentInput): Promise<FoundInstrument | null> {
  for (const [sql, value] of instrumentKeys(instrument)) {
    const found = await dbFirst<FoundInstrument>(`SELECT id, symbol, amfi_code FROM instruments WHERE ${sql}`, value);
    if (found) return found;
  }
  return null;
}

/**
 * What identifies the instrument, in the order it is looked for: each a
 * condition and its parameters. Two new instruments that share one are the
 * same instrument.
 */
export function instrumentKeys(instrument: InstrumentInput): [string, SqlValue[]][] {
  const isin = presentOrNull(instrument.isin);
  const amfiCode = presentOrNull(instrument.amfi_code);
  const symbol = presentOrNull(instrument.symbol);
  return [
    ...(amfiCode !== null ? [["amfi_code = ?", [amfiCode]] as [string, SqlValue[]]] : []),
    ...(symbol !== null ? [["symbol = ?", [symbol]] as [string, SqlValue[]]] : []),
    ...(isin !== null ? [["isin = ? AND kind = ?", [isin, instrument.kind]] as [string, SqlValue[]]] : []),
  ];
}

/** The statement storing a new instrument, under the given id when there is one (else the next free one). */
export function instrumentInsert(instrument: InstrumentInput, id: number | null = null): Stmt {
  const fields = [
    instrument.kind,
    instrument.name,
    presentOrNull(instrument.isin),
    presentOrNull(instrument.amfi_code),
    presentOrNull(instrument.symbol),
    presentOrNull(instrument.exchange),
    instrument.currency,
    instrument.country || "IN",
    presentOrNull(instrument.category),
  ];
  const columns = "kind, name, isin, amfi_code, symbol, exchange, currency, country, category";
  if (id === null) return { sql: `INSERT INTO instruments(${columns}) VALUES (?,?,?,?,?,?,?,?,?)`, params: fields };
  return { sql: `INSERT INTO instruments(id, ${columns}) VALUES (?,?,?,?,?,?,?,?,?,?)`, params: [id, ...fields] };
}

/** The id of the instrument `findInstrument` finds; a new instrument when none matches. */
export async function findOrCreateInstrument(instrument: InstrumentInput): Promise<number> {
  const found = await findInstrument(instrument);
  if (found) return found.id;
  const { sql, params } = instrumentInsert(instrument);
  return (await dbExecute(sql, params)).last_insert_id;
}

export async function setInstrumentCategory(instrumentId: number, category: string | null): Promise<void> {
  await dbExecute("UPDATE instruments SET category=? WHERE id=?", [category, instrumentId]);
}

export async function setFmv2018(instrumentId: number, value: number | null): Promise<void> {
  await dbExecute("UPDATE instruments SET fmv_2018=? WHERE id=?", [value, instrumentId]);
}

// An empty code is no code: stored as text it would collide in the unique
// symbol and AMFI-code indexes with the next instrument that has none.
function presentOrNull(text: string | null | undefined): string | null {
  return text ? text : null;
}
