// A track whose money is what crossed the family's bank account. A month's
// income can only be set against that money: a let property's rent is income
// already, so counting it again as money taken out of the property would take
// it off the month's new money a second time.
import type { Track } from "./trackTypes";

export function cashSideTrack(track: Track): Track {
  return track.cash && track.cash !== track.money ? { ...track, money: track.cash } : track;
}
