// Finding a quote-service code for a demat holding from its ISIN or name.
import { api } from "../../data";

/**
 * The first hit on the National exchange, else the first on Bombay, for the
 * ISIN and then the name; null when neither finds one. A failing search is
 * passed over, so an offline import still creates the instrument.
 */
export async function symbolForIsin(isin: string, name: string): Promise<string | null> {
  for (const query of [isin, name]) {
    if (!query) continue;
    let hits: { symbol: string }[];
    try {
      hits = await api.search(query);
    } catch {
      continue;
    }
    const symbol = hits.find((hit) => hit.symbol.endsWith(".NS"))?.symbol ?? hits.find((hit) => hit.symbol.endsWith(".BO"))?.symbol;
    if (symbol) return symbol;
  }
  return null;
}
