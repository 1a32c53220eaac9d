// How the stored settings of the background jobs read. Both are read once
// per unlock; a change takes effect at the next unlock.

export const DEFAULT_REFRESH_MINUTES = 15;
export const DEFAULT_AUTOLOCK_MINUTES = 10;

/** `refresh_minutes`: absent, blank, 0, negative or not a number is the default. */
export function refreshPeriodMinutes(value: string | null): number {
  const minutes = Number(value ?? "");
  return Number.isFinite(minutes) && minutes > 0 ? minutes : DEFAULT_REFRESH_MINUTES;
}

/**
 * `autolock_minutes`: absent is the default; blank reads as 0. A result that
 * is 0, negative or not a number means the idle lock never fires.
 */
export function autolockMinutes(value: string | null): number {
  return value === null ? DEFAULT_AUTOLOCK_MINUTES : Number(value);
}
