// The ledger's revision: a number that every write of a row advances (the
// ledger's own triggers advance it, so no write path can forget it). Rows
// read after the revision was answered are at least as new as it, so a
// result tagged with the revision read before its reads began is current
// for as long as the ledger's revision has not moved on.
import { dbFirst } from "../data";

/** The ledger's revision; null when it cannot be read, which makes nothing derived from the reads that follow storable. */
export async function readLedgerRevision(): Promise<number | null> {
  const row = await dbFirst<{ revision: number }>("SELECT revision FROM ledger_revision WHERE id = 1").catch(() => null);
  return row?.revision ?? null;
}

export type Revised<T> = { revision: number | null; value: T };

/** `read`'s answer with the revision answered before `read` began. Rejects with `read`'s error. */
export async function readRevised<T>(read: () => Promise<T>): Promise<Revised<T>> {
  const revision = await readLedgerRevision();
  return { revision, value: await read() };
}
