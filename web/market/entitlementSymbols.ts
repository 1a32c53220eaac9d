// Rights-entitlement and partly-paid lines (ABC-RR.NS, ABC-IV.NS) trade
// only for a few weeks; afterwards the holding is the plain share ABC.NS.
import { dbBatch } from "../data";

const entitlement = "(symbol LIKE '%-RR.NS' OR symbol LIKE '%-IV.NS')";
const baseOf = (table: string) => `substr(${table}.symbol, 1, length(${table}.symbol) - 6)`;

/**
 * Drops the chart-service prices of entitlement codes and renames each to
 * its plain code unless an instrument already has that code.
 *
 * Two entitlement codes of one share (ABC-RR.NS and ABC-IV.NS) map to the
 * same plain code; only the lower id is renamed, because renaming both
 * would break the unique symbol index and fail the whole batch. The other
 * keeps its code, as it would had the plain code been taken already.
 */
export async function fixEntitlementSymbols(): Promise<void> {
  await dbBatch([
    {
      sql: `DELETE FROM prices WHERE source = 'Yahoo' AND instrument_id IN (SELECT id FROM instruments WHERE ${entitlement})`,
    },
    {
      sql:
        `UPDATE instruments SET symbol = ${baseOf("instruments")} || '.NS' WHERE ${entitlement}` +
        ` AND NOT EXISTS (SELECT 1 FROM instruments x WHERE x.symbol = ${baseOf("instruments")} || '.NS')` +
        ` AND id = (SELECT min(y.id) FROM instruments y WHERE (y.symbol LIKE '%-RR.NS' OR y.symbol LIKE '%-IV.NS')` +
        ` AND ${baseOf("y")} = ${baseOf("instruments")})`,
    },
  ]);
}
