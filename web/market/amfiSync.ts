// The AMFI scheme list in `mf_schemes`, brought in by the native side.
import { api, getSetting, setSetting } from "../data";
import { isoNow, isRecent } from "../format";

export const AMFI_SYNC_INTERVAL_MS = 21_600_000;

/**
 * Syncs the scheme list unless it was synced less than six hours ago and
 * `force` is false (then null, without a request). The stamp is written
 * only after a successful sync; a failure propagates.
 */
export async function syncAmfi(force: boolean): Promise<number | null> {
  if (!force && isRecent(await getSetting("amfi_synced_at"), AMFI_SYNC_INTERVAL_MS)) return null;
  const schemes = await api.amfiSync();
  await setSetting("amfi_synced_at", isoNow());
  return schemes;
}
