import { useQuery } from "@tanstack/react-query";
import { api, type DriveStatus } from "../data";
import { formatDate, timeAgo } from "../format";
import { queryKeys } from "./queryKeys";

export type DriveLineTone = "muted" | "warn" | "ok";
export type DriveLine = { text: string; tone: DriveLineTone };

// The native side's sentences that the line tells apart, word for word: a
// word inside another sentence ("Connection reset") says nothing of its meaning.
const OFFLINE_ERROR = "You're offline. The backup runs again when you're back online.";
export const ACCESS_REMOVED = "Google access was removed. Connect Google Drive again.";
const RECONNECT_ERRORS = new Set([
  ACCESS_REMOVED,
  "Google access expired. Connect Google Drive again.",
  "Google didn't give Corvane access to its app folder. Disconnect, connect again, and tick the box to allow access.",
]);

/**
 * The sidebar's Drive backup line, or null when Drive is not connected and
 * Google has not removed its access (which stays told until a new sign-in
 * or a disconnect).
 */
export function driveStatusLine(status: DriveStatus, now: Date | number = Date.now()): DriveLine | null {
  if (!status.connected) return status.access_removed ? { text: "Drive access removed · reconnect", tone: "warn" } : null;
  if (status.busy) return { text: "Backing up to Drive…", tone: "muted" };
  if (status.last_error) {
    if (status.last_error === OFFLINE_ERROR) return { text: "Backup waiting · offline", tone: "warn" };
    if (RECONNECT_ERRORS.has(status.last_error)) return { text: "Drive backup failed · reconnect", tone: "warn" };
    return { text: "Drive backup failed · retrying", tone: "warn" };
  }
  if (status.last_ok_at) {
    const when = timeAgo(status.last_ok_at, now) ?? formatDate(status.last_ok_at);
    const unsaved = status.pending && !status.auto ? " · changes not saved" : "";
    return { text: `Drive · ${when}${unsaved}`, tone: "ok" };
  }
  return { text: status.auto ? "Drive · first backup soon" : "Drive · not backed up yet", tone: "muted" };
}

export function useDriveStatus(enabled = true) {
  return useQuery({
    queryKey: queryKeys.driveStatus,
    queryFn: api.driveStatus,
    enabled,
    refetchInterval: 30_000,
  });
}
