// The growth report brings the month-end history up to date once per visit
// when its prices are missing, without a word: the figures just sharpen.
import { useEffect, useRef, useState } from "react";
import { type PortfolioTracks, updateHistoryIfDue, updateMonthEndHistory } from "../finance";
import { useInvalidateAll } from "../app";

/** A market holding's past is estimated when the history lacks its prices. */
export function historyNeeded(data: Pick<PortfolioTracks, "hasHistory" | "tracks">): boolean {
  return !data.hasHistory || data.tracks.some((track) => !track.key.startsWith("a") && !track.liability && track.estimated);
}

/** Runs the update at most once for the mounted page; true while it runs. */
export function useHistoryOnFirstVisit(data: PortfolioTracks | undefined): boolean {
  const invalidateAll = useInvalidateAll();
  const started = useRef(false);
  const [running, setRunning] = useState(false);
  useEffect(() => {
    if (!data || started.current || !historyNeeded(data)) return;
    started.current = true;
    setRunning(true);
    // A background run under way is shared rather than repeated; only when
    // none is due does the page fetch on its own.
    updateHistoryIfDue()
      .then((shared) => shared ?? updateMonthEndHistory())
      .catch(() => undefined) // quiet by design: the button reports failures when asked
      .then(() => invalidateAll())
      .finally(() => setRunning(false));
  }, [data, invalidateAll]);
  return running;
}
