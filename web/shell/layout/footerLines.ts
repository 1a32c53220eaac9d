// The sidebar footer's backup and prices lines.
import { type DriveLine } from "../../app";
import { formatDate, timeAgo } from "../../format";

export type BackupLine = { text: string; warn: boolean };

/**
 * "Backup · " and the Drive line when Drive is connected; else the later of
 * the two backup settings (their texts compare in time order), or "never".
 * Null while that is not known yet (`drive` undefined: Drive's status not
 * answered; `settings` undefined: the ledger not read): "never" for a
 * moment after unlock would be false.
 */
export function backupLine(drive: DriveLine | null | undefined, settings: Record<string, string> | undefined): BackupLine | null {
  if (drive === undefined) return null;
  if (drive) {
    const warn = drive.tone === "warn";
    return { text: `Backup · ${warn ? "⚠ " : ""}${drive.text}`, warn };
  }
  if (!settings) return null;
  const drives = settings.last_drive_backup_at ?? "";
  const local = settings.last_backup_at ?? "";
  const latest = drives > local ? drives : local;
  return { text: `Backup · ${latest ? formatDate(latest) : "never"}`, warn: false };
}

/** Null while the portfolio is not read (`pricesUpdatedAt` undefined). */
export function pricesLine(pricesUpdatedAt: string | null | undefined, now: Date | number = Date.now()): string | null {
  if (pricesUpdatedAt === undefined) return null;
  if (!pricesUpdatedAt) return "Prices · not fetched";
  return `Prices · ${timeAgo(pricesUpdatedAt, now) ?? formatDate(pricesUpdatedAt)}`;
}
