// The exchange's equity and code-change lists, fetched at most once a day
// across restarts and held for the page's life once fetched.
import { api, getSetting, setSetting, type NseListing, type NseSymbolChange } from "../data";
import { isoNow, isRecent } from "../format";

export type NseLists = { listings: NseListing[]; changes: NseSymbolChange[] };

const checkIntervalMs = 86_400_000;

let held: NseLists | null = null;

/**
 * The lists held in memory; else, unless they were checked less than 24
 * hours ago, both fetched side by side (a failed one counts as empty). The
 * check is stamped before fetching, so a failing exchange is asked again
 * only a day later. Null when throttled or when both lists are empty.
 */
export async function fetchNseLists(): Promise<NseLists | null> {
  if (held) return held;
  if (isRecent(await getSetting("nse_lists_checked_at"), checkIntervalMs)) return null;
  await setSetting("nse_lists_checked_at", isoNow());
  const [listings, changes] = await Promise.all([
    api.nseEquities().catch((): NseListing[] => []),
    api.nseSymbolChanges().catch((): NseSymbolChange[] => []),
  ]);
  if (listings.length === 0 && changes.length === 0) return null;
  held = { listings, changes };
  return held;
}
