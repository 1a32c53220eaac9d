// The local date as the page shows it: an open page follows midnight
// without a reload.
import { useSyncExternalStore } from "react";
import { today } from "../format";

// The wait before the date is looked at again: until just past the next
// local midnight, but never more than a minute, so that a clock set forward
// or a computer woken from sleep is caught within the minute.
const LONGEST_WAIT_MS = 60_000;
const PAST_MIDNIGHT_MS = 50;

function untilNextLook(now: Date): number {
  const midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1);
  return Math.min(midnight.getTime() - now.getTime() + PAST_MIDNIGHT_MS, LONGEST_WAIT_MS);
}

/** Calls `onChange` with the new local date each time it changes; gives the stop. */
export function watchLocalDate(onChange: (isoDate: string) => void): () => void {
  let shown = today();
  let timer = 0;
  const look = () => {
    const now = today();
    if (now !== shown) {
      shown = now;
      onChange(now);
    }
    timer = window.setTimeout(look, untilNextLook(new Date()));
  };
  timer = window.setTimeout(look, untilNextLook(new Date()));
  return () => window.clearTimeout(timer);
}

/** Today's local date as ISO; the component draws again when it changes. */
export function useToday(): string {
  return useSyncExternalStore(watchLocalDate, today);
}
