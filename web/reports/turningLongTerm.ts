// The open lots with a gain that turn long-term soon: waiting until then
// moves the gain to the lower long-term rate.
import type { UnrealisedGainRow } from "../finance";
import type { PositionGains } from "../investments/panels";
import { addDays } from "../format";
import { HALF_RUPEE } from "./growthReport";

export type SoonLongLot = UnrealisedGainRow & { key: string; longOn: string };

export const LONG_TERM_WINDOW_DAYS = 60;

/** The member's lots with a gain whose long-term date falls from today to 60 days on, soonest first. */
export function turningLongTerm(positions: readonly PositionGains[], memberId: number, asOf: string): SoonLongLot[] {
  const last = addDays(asOf, LONG_TERM_WINDOW_DAYS);
  return positions
    .filter((position) => position.memberId === memberId)
    .flatMap((position) =>
      (position.open ?? []).flatMap((lot) =>
        lot.longOn !== null && lot.longOn >= asOf && lot.longOn <= last && lot.gain >= HALF_RUPEE ? [{ ...lot, longOn: lot.longOn, key: position.key }] : [],
      ),
    )
    .sort((x, y) => x.longOn.localeCompare(y.longOn) || x.buyDate.localeCompare(y.buyDate));
}
