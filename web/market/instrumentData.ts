// The JSON `data` of an instrument: its earlier trading codes, so that a
// switch can be shown and undone, and the owner's wish to keep its code.
import { parseJsonObject, type Instrument, type JsonObject } from "../data";
import type { SwitchVia } from "./symbolChanges";

export type SymbolHistoryEntry = {
  /** The code before the switch. */
  symbol: string;
  /** The instrument's name before the switch. */
  name: string;
  /** YYYY-MM-DD: the change's effective date, or the day of the switch. */
  until: string;
  via: SwitchVia;
  switched_at: string;
};

export type InstrumentData = JsonObject & { symbol_history?: SymbolHistoryEntry[]; keep_symbol?: boolean };

/** The parsed object; empty or unreadable text is an empty object. Unknown keys pass through. */
export function instrumentData(instrument: Pick<Instrument, "data">): InstrumentData {
  return parseJsonObject(instrument.data);
}

/** The earlier codes, oldest first; anything but a list reads as none. */
export function symbolHistory(data: InstrumentData): SymbolHistoryEntry[] {
  return Array.isArray(data.symbol_history) ? data.symbol_history : [];
}

/** The latest switch, for "was <old code> until <date>"; null when there was none. */
export function lastSymbolChange(instrument: Pick<Instrument, "data">): SymbolHistoryEntry | null {
  return symbolHistory(instrumentData(instrument)).at(-1) ?? null;
}
