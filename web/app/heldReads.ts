// While the dashboard is drawn from its stored figures, the portfolio's fresh
// read and computation wait until that drawing is on screen: in one thread,
// computing beside the first paint would only delay it. The gate releases
// them once the frame is painted, on every unlock, so nothing stays held.
import type { QueryClient } from "@tanstack/react-query";

const held = new WeakMap<QueryClient, { released: Promise<void>; release: () => void }>();

/** Makes the portfolio's reads wait until `releaseLedgerReads`. */
export function holdLedgerReads(client: QueryClient): void {
  if (held.has(client)) return;
  let release = () => {};
  const released = new Promise<void>((resolve) => (release = resolve));
  held.set(client, { released, release });
}

export function releaseLedgerReads(client: QueryClient): void {
  held.get(client)?.release();
  held.delete(client);
}

/** Resolves at once unless the reads are held. */
export function ledgerReadsReleased(client: QueryClient): Promise<void> {
  return held.get(client)?.released ?? Promise.resolve();
}
