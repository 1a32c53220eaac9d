// Cash dividends recorded by the dividend sync: source `yahoo-dividend`, one
// row per holding and ex-date, identified by `dividendRef` so that syncing
// again never adds one twice.
import { rupeesToPaise } from "../format/paise";
import { parseJsonList } from "./json";
import { dbBatch, dbExecute, dbFirst, type Stmt } from "./sql";

export const DIVIDEND_SOURCE = "yahoo-dividend";

export function dividendRef(instrumentId: number, memberId: number, exDate: string): string {
  return `div:${instrumentId}:${memberId}:${exDate}`;
}

export type DividendAddition = { date: string; amount: number; perShare: number };
export type DividendUpdate = { id: number; amount: number; perShare: number; note: string };
export type DividendChanges = { add: DividendAddition[]; update: DividendUpdate[]; remove: number[] };

/** One transaction; touches no dividend that the user entered by hand. */
export async function applyDividendChanges(
  instrumentId: number,
  memberId: number,
  { add, update, remove }: DividendChanges,
): Promise<void> {
  const statements: Stmt[] = [
    ...add.map((dividend) => ({
      sql:
        "INSERT OR IGNORE INTO transactions(instrument_id, member_id, date, type, units, price, amount_minor, note, source, source_ref) " +
        "VALUES (?,?,?, 'dividend', 0, ?, ?, 'Before TDS', 'yahoo-dividend', ?)",
      params: [
        instrumentId,
        memberId,
        dividend.date,
        dividend.perShare,
        receivedPaise(dividend.amount),
        dividendRef(instrumentId, memberId, dividend.date),
      ],
    })),
    ...update.map((dividend) => ({
      sql: "UPDATE transactions SET amount_minor = ?, price = ?, note = ? WHERE id = ? AND source = 'yahoo-dividend'",
      params: [receivedPaise(dividend.amount), dividend.perShare, dividend.note, dividend.id],
    })),
    ...remove.map((id) => ({
      sql: "DELETE FROM transactions WHERE id = ? AND source = 'yahoo-dividend'",
      params: [id],
    })),
  ];
  if (statements.length > 0) await dbBatch(statements);
}

export async function setDividendAmount(id: number, amount: number, note: string | null): Promise<void> {
  await dbExecute("UPDATE transactions SET amount_minor = ?, note = ? WHERE id = ? AND type = 'dividend'", [
    receivedPaise(amount),
    note,
    id,
  ]);
}

/** Remembers a synced dividend the user deleted, so that the sync does not bring it back. */
export async function dismissDividend(sourceRef: string): Promise<void> {
  const row = await dbFirst<{ value: string | null }>("SELECT value FROM settings WHERE key='dividends_dismissed'");
  const dismissed = parseJsonList(row?.value);
  if (!dismissed.includes(sourceRef)) dismissed.push(sourceRef);
  await dbExecute(
    "INSERT INTO settings(key, value) VALUES('dividends_dismissed', ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    [JSON.stringify(dismissed)],
  );
}

/** Paise of an amount that is always money received: -round(|rupees| x 100). */
function receivedPaise(rupees: number): number {
  const paise = rupeesToPaise(Math.abs(rupees));
  return paise === 0 ? 0 : -paise;
}
