import { useQuery } from "@tanstack/react-query";
import { api, type DriveStatus } from "../data";
import { formatDate, timeAgo } from "../format";
import { queryKeys } from "./queryKeys";

export type DriveLineTone = "muted" | "warn" | "ok";
export type DriveLine = { text: string; tone: DriveLineTone };

// The native side's sentence for a Drive backup that could not reach Google.
export const OFFLINE_ERROR = /offline/i;
const CONNECT_ERROR = /connect/i;

/** The sidebar's Drive backup line, or null when Drive is not connected. */
export function driveStatusLine(status: DriveStatus, now: Date | number = Date.now()): DriveLine | null {
  if (!status.connected) return null;
  if (status.busy) return { text: "Backing up to Drive…", tone: "muted" };
  if (status.last_error) {
    if (OFFLINE_ERROR.test(status.last_error)) return { text: "Backup waiting · offline", tone: "warn" };
    if (CONNECT_ERROR.test(status.last_error)) return { text: "Drive backup failed · reconnect", tone: "warn" };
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
