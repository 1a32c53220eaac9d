// The value tracks of the holdings in view, for the growth and cash-flow
// reports and the dashboard's charts.
import type { Member } from "../../data";
import { today } from "../../format";
import type { AssetClassKey } from "../catalog";
import { loadHistory, loadPortfolioData, type PortfolioData } from "../portfolio";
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

/** `read` may hand over a read of the ledger shared with the portfolio's load. */
export async function loadPortfolioTracks(
  memberId: number | null,
  date: string = today(),
  read: () => Promise<PortfolioData> = loadPortfolioData,
): Promise<PortfolioTracks> {
  const [raw, history, parts] = await Promise.all([read(), loadHistory(), loadPropertyParts()]);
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
