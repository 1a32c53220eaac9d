// The settings page's texts and choices that depend on stored values.
import { formatDate, formatMegabytes, formatNumber } from "../format";

/** Auto-lock choices; "10 minutes" stands for a missing setting. */
export const AUTOLOCK_CHOICES = [
  { value: "5", label: "5 minutes" },
  { value: "10", label: "10 minutes" },
  { value: "30", label: "30 minutes" },
  { value: "60", label: "1 hour" },
  { value: "0", label: "Never" },
] as const;

/** The choice shown for the stored `autolock_minutes`. */
export function autolockChoice(stored: string | null | undefined): string {
  return stored ?? "10";
}

/** The hint under the gold price override. */
export function goldOverrideHint(usdPerOunce: string | null | undefined, date: string | null | undefined): string {
  const price = Number(usdPerOunce);
  if (!usdPerOunce || !Number.isFinite(price) || price <= 0) return "Leave blank to use the live price";
  const on = date ? ` on ${formatDate(date)}` : "";
  return `Live: $${formatNumber(price, 0)}/oz${on}. Leave blank to use it.`;
}

/** The default name the save dialog offers for a backup made on `today` (YYYY-MM-DD). */
export function backupFileName(today: string): string {
  return `corvane-backup-${today}.zip`;
}

/** The toast after a backup file of `bytes` was saved. */
export function backupSavedText(bytes: number): string {
  return `Backup saved (${formatMegabytes(bytes)})`;
}

/** A scheme's built-in yearly rate (a fraction) as the rate field's placeholder: 0.071 → "7.10". */
export function schemeRatePlaceholder(rate: number): string {
  return (rate * 100).toFixed(2);
}
