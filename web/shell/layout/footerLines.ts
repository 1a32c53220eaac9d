// The sidebar footer's backup and prices lines.
import { type DriveLine } from "../../app";
import { formatDate, timeAgo } from "../../format";

export type BackupLine = { text: string; warn: boolean };

/**
 * "Backup · " and the Drive line when Drive is connected; else the later of
 * the two backup settings (their texts compare in time order), or "never".
 */
export function backupLine(drive: DriveLine | null, settings: Record<string, string> | undefined): BackupLine {
  if (drive) {
    const warn = drive.tone === "warn";
    return { text: `Backup · ${warn ? "⚠ " : ""}${drive.text}`, warn };
  }
  const drives = settings?.last_drive_backup_at ?? "";
  const local = settings?.last_backup_at ?? "";
  const latest = drives > local ? drives : local;
  return { text: `Backup · ${latest ? formatDate(latest) : "never"}`, warn: false };
}

export function pricesLine(pricesUpdatedAt: string | null | undefined, now: Date | number = Date.now()): string {
  if (!pricesUpdatedAt) return "Prices · not fetched";
  return `Prices · ${timeAgo(pricesUpdatedAt, now) ?? formatDate(pricesUpdatedAt)}`;
}
