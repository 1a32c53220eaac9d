// Writing a new trading code to an instrument, and taking it back.
import { dbExecute, type Instrument, type Stmt } from "../data";
import { isoNow, today } from "../format";
import { instrumentData, symbolHistory } from "./instrumentData";
import { tidyCompanyName, type SymbolSwitch } from "./symbolChanges";

type SwitchedInstrument = Pick<Instrument, "id" | "symbol" | "name" | "data">;

/**
 * The update that moves the instrument to the switch's code and name on
 * NSE, remembering the old code and name so that the switch can be undone.
 * A switch clears `keep_symbol`: it is the owner's or a newer decision.
 */
export function symbolSwitchStatement(instrument: SwitchedInstrument, change: SymbolSwitch): Stmt {
  const data = instrumentData(instrument);
  const history = [
    ...symbolHistory(data),
    {
      symbol: instrument.symbol,
      name: instrument.name,
      until: change.date ?? today(),
      via: change.via,
      switched_at: isoNow(),
    },
  ];
  return {
    sql: "UPDATE instruments SET symbol = ?, name = ?, exchange = 'NSE', data = ? WHERE id = ?",
    params: [
      change.symbol,
      tidyCompanyName(change.name),
      JSON.stringify({ ...data, symbol_history: history, keep_symbol: false }),
      instrument.id,
    ],
  };
}

/**
 * Puts back the code and name before the last switch and stops automatic
 * switches of the instrument. The exchange stays. Nothing happens when the
 * instrument was never switched.
 */
export async function undoSymbolSwitch(instrument: SwitchedInstrument): Promise<void> {
  const data = instrumentData(instrument);
  const history = symbolHistory(data);
  const last = history.at(-1);
  if (!last) return;
  await dbExecute("UPDATE instruments SET symbol = ?, name = ?, data = ? WHERE id = ?", [
    last.symbol,
    last.name,
    JSON.stringify({ ...data, symbol_history: history.slice(0, -1), keep_symbol: true }),
    instrument.id,
  ]);
}

/** The owner's own NSE code (and name, else the current one), recorded like any switch. */
export async function setSymbolManually(instrument: SwitchedInstrument, code: string, name?: string | null): Promise<void> {
  const change: SymbolSwitch = {
    symbol: code.trim().toUpperCase(),
    name: name || instrument.name,
    from: instrument.symbol ?? "",
    date: today(),
    via: "manual",
  };
  const { sql, params } = symbolSwitchStatement(instrument, change);
  await dbExecute(sql, params);
}
