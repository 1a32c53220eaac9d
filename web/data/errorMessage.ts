// Native commands reject with plain text, page code throws Error objects, and
// a stray library may throw anything: every page shows all three the same way.
export function errorMessage(error: unknown): string {
  if (typeof error === "string") return error;
  if (error instanceof Error) return error.message;
  try {
    return JSON.stringify(error) ?? String(error);
  } catch {
    // Cyclic or BigInt-holding values cannot be JSON; their text still says something.
    return String(error);
  }
}
