// The note under a year's sales: how losses are set off, and what a lot's
// missing 2018 price or unknown buy date means for the figures.
import type { GainRow } from "../finance";

const setOff =
  "Losses are set off within each head first; short-term losses then reduce any gain, long-term losses only long-term gains. Crypto losses can't be set off. Losses carried forward from earlier years aren't included.";
const fmvMissing = " Some pre-2018 equity lots have no 31 Jan 2018 value yet; add it on the holding's page so the grandfathered cost is used.";
const unknownDate = " * Opening balance from a statement: the real buy date may be earlier.";

export function soldLotsNote(rows: readonly Pick<GainRow, "fmvMissing" | "unknownDate">[]): string {
  return setOff + (rows.some((row) => row.fmvMissing) ? fmvMissing : "") + (rows.some((row) => row.unknownDate) ? unknownDate : "");
}
