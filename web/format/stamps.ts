// Times the page stamps into settings, and the throttles that read them back.
import { parseTimeText } from "./time";

/** UTC with milliseconds and a final Z: 2024-03-15T09:30:00.000Z. */
export function isoNow(): string {
  return new Date().toISOString();
}

/** True when the stamp reads as a time less than `intervalMs` ago; a missing or unreadable stamp is never recent. */
export function isRecent(stamp: string | null, intervalMs: number, now: number = Date.now()): boolean {
  const millis = parseTimeText(stamp);
  return millis !== null && now - millis < intervalMs;
}
