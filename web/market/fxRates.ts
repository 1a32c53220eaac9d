// Rupee rates of every foreign currency the ledger holds something in.
import { api, dbBatch, dbQuery } from "../data";
import { today } from "../format";
import type { RefreshTally } from "./refreshTally";

/**
 * Asks for US dollars (gold is priced in them) and every other non-rupee
 * currency of instruments and assets, and writes the rates in one batch. An
 * empty answer counts as neither an ok nor a failed source; a failure
 * propagates.
 */
export async function refreshFxRates(tally: RefreshTally): Promise<void> {
  const held = await dbQuery<{ c: string }>(
    "SELECT DISTINCT currency AS c FROM instruments WHERE currency != 'INR' UNION SELECT DISTINCT currency FROM assets WHERE currency != 'INR'",
  );
  const codes = [...new Set(["USD", ...held.map((row) => row.c)])];
  const rates = await api.fx(codes);
  if (rates.length === 0) return;
  await dbBatch(
    rates.map((rate) => ({
      sql: "INSERT OR REPLACE INTO fx_rates(currency, date, rate_to_inr, source) VALUES (?,?,?,?)",
      params: [rate.currency, rate.date || today(), rate.rate, "ECB/Yahoo"],
    })),
  );
  tally.okSources += 1;
}
