// The value tracks of the holdings in view, for the growth and cash-flow
// reports and the dashboard's charts, cached with the portfolio's reads.
import { useQuery } from "@tanstack/react-query";
import type { Member } from "../../shell/data";
import { today } from "../../shell/format";
import type { AssetClassKey } from "../catalog";
import { loadHistory, loadPortfolioData } from "../portfolio";
import { loadPropertyParts } from "../property";
import { buildTracks, type Track } from "../tracks";
import { historyFailures } from "./historyDue";

export type PortfolioTracks = {
  tracks: Track[];
  /** When the month-end history was last brought up to date, or null. */
  historyAt: string | null;
  /** This month's failed series. */
  historyFailed: string[];
  hasHistory: boolean;
  members: Member[];
  /** Asset classes the user keeps out of the growth figures. */
  excluded: AssetClassKey[];
};

export async function loadPortfolioTracks(memberId: number | null, date: string = today()): Promise<PortfolioTracks> {
  const [raw, history, parts] = await Promise.all([loadPortfolioData(), loadHistory(), loadPropertyParts()]);
  const { settings } = raw;
  return {
    tracks: buildTracks(raw, history, memberId, date, parts),
    historyAt: settings.history_updated_at ?? null,
    historyFailed: historyFailures(settings.history_incomplete, date),
    hasHistory: history.size > 0,
    members: raw.members,
    excluded: (settings.growth_exclude ?? "")
      .split(",")
      .map((key) => key.trim())
      .filter((key): key is AssetClassKey => key !== ""),
  };
}

/** Cached under `portfolio`, so every write that refreshes the portfolio refreshes the tracks too. */
export function usePortfolioTracks(memberId: number | null) {
  return useQuery({ queryKey: ["portfolio", "tracks", memberId], queryFn: () => loadPortfolioTracks(memberId) });
}
