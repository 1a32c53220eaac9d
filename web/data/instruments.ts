import { dbExecute, dbFirst } from "./sql";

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

/**
 * The id of the instrument with the same AMFI code, else the same symbol,
 * else the same ISIN and kind; a new instrument when none matches.
 */
export async function findOrCreateInstrument(instrument: InstrumentInput): Promise<number> {
  const isin = presentOrNull(instrument.isin);
  const amfiCode = presentOrNull(instrument.amfi_code);
  const symbol = presentOrNull(instrument.symbol);
  const lookups = [
    { present: amfiCode !== null, sql: "SELECT id FROM instruments WHERE amfi_code = ?", params: [amfiCode] },
    { present: symbol !== null, sql: "SELECT id FROM instruments WHERE symbol = ?", params: [symbol] },
    { present: isin !== null, sql: "SELECT id FROM instruments WHERE isin = ? AND kind = ?", params: [isin, instrument.kind] },
  ];
  for (const lookup of lookups) {
    if (!lookup.present) continue;
    const found = await dbFirst<{ id: number }>(lookup.sql, lookup.params);
    if (found) return found.id;
  }
  const created = await dbExecute(
    "INSERT INTO instruments(kind, name, isin, amfi_code, symbol, exchange, currency, country, category) " +
      "VALUES (?,?,?,?,?,?,?,?,?)",
    [
      instrument.kind,
      instrument.name,
      isin,
      amfiCode,
      symbol,
      presentOrNull(instrument.exchange),
      instrument.currency,
      instrument.country || "IN",
      presentOrNull(instrument.category),
    ],
  );
  return created.last_insert_id;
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
