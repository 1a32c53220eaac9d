// The screen's own checks, made before any native call.

export const MIN_PASSWORD_LENGTH = 8;

/**
 * Counts UTF-16 code units, so a password of astral characters may pass here
 * and still be refused by the native rule, which counts code points and has
 * the last word.
 */
export function newPasswordError(password: string, repeat: string): string | null {
  if (password.length < MIN_PASSWORD_LENGTH) return "Use at least 8 characters";
  return passwordsMatchError(password, repeat);
}

export function passwordsMatchError(password: string, repeat: string): string | null {
  return password === repeat ? null : "The two passwords don't match";
}

/** Typed in any case, with spaces around it. */
export function startOverConfirmed(typed: string): boolean {
  return typed.trim().toUpperCase() === "START OVER";
}
