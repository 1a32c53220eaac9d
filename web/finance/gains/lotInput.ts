// A stored transaction row read as the FIFO engine's input: paise become rupees.
import type { LotInput } from "./fifoLots";

/** The columns of a `transactions` row that the engine reads. */
export type TransactionRow = {
  id: number;
  date: string;
  type: string;
  units: number;
  amount_minor: number;
  folio?: string | null;
  price?: number | null;
  acquired?: string | null;
};

export function lotInputFromRow(row: TransactionRow): LotInput {
  return {
    id: row.id,
    date: row.date,
    type: row.type,
    units: row.units,
    amount: row.amount_minor / 100,
    folio: row.folio ?? null,
    price: row.price ?? null,
    acquired: row.acquired ?? null,
  };
}
