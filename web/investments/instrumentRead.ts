// One instrument as the ledger stores it, for the holding page's dialogs.
import { dbFirst, type Instrument } from "../data";

export function loadInstrument(instrumentId: number): Promise<Instrument | null> {
  return dbFirst<Instrument>("SELECT * FROM instruments WHERE id = ?", [instrumentId]);
}

/** A fund is priced by its AMFI code, anything else by its symbol. */
export function hasPricingKey(instrument: Pick<Instrument, "kind" | "amfi_code" | "symbol">): boolean {
  return instrument.kind === "mf" ? Boolean(instrument.amfi_code) : Boolean(instrument.symbol);
}
