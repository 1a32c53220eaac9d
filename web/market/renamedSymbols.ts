// Holdings that stopped getting quotes because their company changed its
// NSE code are moved to the new code during a price refresh.
import { dbBatch, dbQuery, type Instrument, type Stmt } from "../data";
import { instrumentData } from "./instrumentData";
import { fetchNseLists } from "./nseLists";
import { symbolSwitchFor, tidyCompanyName } from "./symbolChanges";
import { symbolSwitchStatement } from "./symbolSwitches";

export type SymbolSwitchRecord = { id: number; name: string; from: string; to: string };

const exchangeSuffix = /\.(NS|BO)$/i;

/**
 * Switches the unpriced NSE and BSE shares and ETFs whose owner did not
 * keep their code, all in one batch, and answers one record per switch.
 * Two holdings that would take the same code: the first takes it, the
 * other stays as it is. Empty when the lists are throttled or unavailable;
 * a failing batch propagates.
 */
export async function switchRenamedSymbols(unpriced: Instrument[]): Promise<SymbolSwitchRecord[]> {
  const candidates = unpriced.filter(
    (instrument) =>
      (instrument.kind === "stock" || instrument.kind === "etf") &&
      exchangeSuffix.test(instrument.symbol ?? "") &&
      instrumentData(instrument).keep_symbol !== true,
  );
  if (candidates.length === 0) return [];
  const lists = await fetchNseLists();
  if (!lists) return [];

  const rows = await dbQuery<{ symbol: string }>("SELECT symbol FROM instruments WHERE symbol IS NOT NULL");
  const taken = new Set(rows.map((row) => row.symbol.toUpperCase()));
  const statements: Stmt[] = [];
  const records: SymbolSwitchRecord[] = [];
  for (const candidate of candidates) {
    const change = symbolSwitchFor(candidate, lists.listings, lists.changes);
    if (!change || taken.has(change.symbol.toUpperCase())) continue;
    taken.add(change.symbol.toUpperCase());
    statements.push(symbolSwitchStatement(candidate, change));
    records.push({ id: candidate.id, name: tidyCompanyName(change.name), from: candidate.symbol as string, to: change.symbol });
  }
  if (statements.length > 0) await dbBatch(statements);
  return records;
}
