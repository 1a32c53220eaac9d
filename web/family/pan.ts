// The permanent account number: five capital letters, four digits, one capital letter.

const PAN_PATTERN = /^[A-Z]{5}[0-9]{4}[A-Z]$/;
export const PAN_LENGTH = 10;
export const PAN_ERROR = "PAN looks wrong (format ABCDE1234F)";

/** What the PAN field keeps of what was typed: upper-cased, at most ten characters. */
export function panAsTyped(text: string): string {
  return text.toUpperCase().slice(0, PAN_LENGTH);
}

export function isValidPan(pan: string): boolean {
  return PAN_PATTERN.test(pan);
}

/** Why the PAN field refuses what it holds, or null: for the field's `check`. */
export function panRefusal(pan: string): string | null {
  return isValidPan(pan) ? null : PAN_ERROR;
}

/** The first two and last three characters, so the card can be shown on screen. */
export function maskPan(pan: string): string {
  return `${pan.slice(0, 2)}•••••${pan.slice(-3)}`;
}
