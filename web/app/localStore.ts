// The web view's local storage, read and written without ever throwing: a
// storage that refuses (private mode, a full quota) just means "not stored".

export function readLocal(key: string): string | null {
  try {
    return globalThis.localStorage?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

export function writeLocal(key: string, value: string): void {
  try {
    globalThis.localStorage?.setItem(key, value);
  } catch {
    // Not stored: the preference falls back to its default next time.
  }
}
