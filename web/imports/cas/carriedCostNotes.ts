// What the preview says of units passed on at a death or in a merger that
// arrive: whether their cost is one the ledger holds, and so whether a gain
// can ever be counted on them. It asks the ledger as the import will: the
// lots the other side took, else (a merger) the old scheme's rows in this
// very statement, written first, else the cost the statement prints.
import { dbFirst } from "../../data";
import { formatDate, formatNumber } from "../../format";
import type { CasScheme, CasStatement, CasTransaction } from "../reading";
import { isCarriedIn, lotsCarriedBy, printedCost } from "./carriedRows";

/** Where an arriving row's cost comes from. */
export type CarriedCost = "ledger" | "statement" | "printed" | "unknown";

// Registrars print units to three decimals.
const UNIT_MATCH = 0.001;

const instrumentOf = async (isin: string) => (await dbFirst<{ id: number }>("SELECT id FROM instruments WHERE isin = ? ORDER BY id LIMIT 1", [isin]))?.id ?? null;

/**
 * Whether the old scheme of a merger is imported with it and brings lots:
 * its merger row of the same day is among the schemes chosen (the same
 * folio first), and units were bought into it, in this statement or in the
 * ledger, before that day. The import writes that scheme first.
 */
async function mergedWithStatement(row: CasTransaction, scheme: CasScheme, imported: readonly CasScheme[], memberId: number): Promise<boolean> {
  const sources = imported.filter((other) => other !== scheme && other.txns.some((txn) => txn.type === "merger_out" && txn.date === row.date));
  const old = sources.find((other) => other.folio === scheme.folio) ?? sources[0];
  if (!old) return false;
  if (old.txns.some((txn) => txn.units > 0 && txn.amount > 0 && txn.date <= row.date)) return true;
  const held = await dbFirst<{ units: number | null }>(
    "SELECT sum(t.units) AS units FROM transactions t JOIN instruments i ON i.id = t.instrument_id WHERE i.isin = ? AND t.member_id = ? AND t.date < ?",
    [old.isin, memberId, row.date],
  );
  return (held?.units ?? 0) > UNIT_MATCH;
}

async function carriedCost(row: CasTransaction, scheme: CasScheme, imported: readonly CasScheme[], memberId: number): Promise<CarriedCost> {
  const instrumentId = (await instrumentOf(scheme.isin)) ?? -1;
  const lots = await lotsCarriedBy({ row, scheme }, { instrumentId, memberId, isin: scheme.isin });
  if (lots.length) return "ledger";
  if (row.type === "merger_in" && (await mergedWithStatement(row, scheme, imported, memberId))) return "statement";
  return printedCost({ row, scheme }) != null ? "printed" : "unknown";
}

function noteText(row: CasTransaction, scheme: CasScheme, cost: CarriedCost): string {
  const what = `${scheme.name}: "${row.description}" on ${formatDate(row.date)} (${formatNumber(Math.abs(row.units), 3)} units) brings units that were not bought`;
  const printed = printedCost({ row, scheme });
  const atPrinted = printed != null ? `, at the ₹${formatNumber(printed, 2)} cost the statement prints` : "";
  const whose = row.type === "merger_in" ? "the old scheme's" : "the previous holder's";
  switch (cost) {
    case "ledger":
      return `${what}: they keep the purchase dates${atPrinted ? "" : " and cost"} of ${whose} lots in the ledger${atPrinted}; no gain is counted on the move.`;
    case "statement":
      return `${what}: they keep the purchase dates${atPrinted ? "" : " and cost"} of the old scheme's lots in the ledger and this statement${atPrinted}; no gain is counted on the move.`;
    case "printed":
      return `${what}: the ledger holds no lots for them, so they take the ₹${formatNumber(printed!, 2)} cost the statement prints, with no purchase date.`;
    case "unknown":
      return (
        `${what}: the ledger holds no lots for them and the statement prints no cost, so their cost is not known and no gain is counted on them.` +
        (row.type === "transmission_in" ? " Importing the previous holder's statement gives them that holder's cost and dates." : "")
      );
  }
}

/** One note for each arriving row of the schemes to import, in statement order. */
export async function carriedCostNotes(statement: CasStatement, imported: readonly CasScheme[], memberId: number): Promise<string[]> {
  const notes: string[] = [];
  for (const scheme of statement.schemes.filter((candidate) => imported.includes(candidate))) {
    for (const row of scheme.txns.filter(isCarriedIn)) notes.push(noteText(row, scheme, await carriedCost(row, scheme, imported, memberId)));
  }
  return notes;
}
