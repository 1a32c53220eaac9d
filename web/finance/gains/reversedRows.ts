// A reversal and the row it reverses stand side by side in the ledger, so
// the holding's page shows both; the engine reads neither. Left in, the
// reversal of a purchase would be a sale of the oldest lot with a gain that
// never happened, and the pair would be money put in and taken out again.
import type { LotInput } from "./fifoLots";
import { reversalType } from "./transactionTypes";

// Statements print units to three decimals; amounts are whole paise, but
// the engine may see them through an exchange rate.
const UNIT_TOLERANCE = 0.0005;
const AMOUNT_TOLERANCE = 0.01;

const reverses = (reversal: LotInput, row: LotInput) =>
  row.type !== reversalType &&
  (row.folio ?? "") === (reversal.folio ?? "") &&
  row.date <= reversal.date &&
  Math.abs(row.units + reversal.units) <= UNIT_TOLERANCE &&
  Math.abs(row.amount + reversal.amount) <= AMOUNT_TOLERANCE;

/**
 * The inputs without each reversal and the row it reverses: the latest row
 * of its folio on or before its date whose units and amount it turns
 * around, each row reversed at most once. A reversal that finds no such
 * row stays, for the lots to take at cost.
 */
export function withoutReversedRows<T extends LotInput>(inputs: readonly T[]): T[] {
  if (!inputs.some((input) => input.type === reversalType)) return inputs as T[];
  const dropped = new Set<LotInput>();
  const reversals = inputs.filter((input) => input.type === reversalType).sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : a.id - b.id));
  for (const reversal of reversals) {
    let match: LotInput | undefined;
    for (const row of inputs) {
      if (dropped.has(row) || !reverses(reversal, row)) continue;
      if (!match || row.date > match.date || (row.date === match.date && row.id > match.id)) match = row;
    }
    if (match) {
      dropped.add(match);
      dropped.add(reversal);
    }
  }
  return inputs.filter((input) => !dropped.has(input));
}
