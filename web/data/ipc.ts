// The page's only door to the native side: the bridge object that the
// desktop shell (and the development host) installs on the window before the
// page's script runs.

export type DialogFilter = { name: string; extensions: string[] };
export type OpenDialogOptions = {
  multiple?: false;
  title?: string;
  defaultPath?: string;
  filters?: DialogFilter[];
};
export type SaveDialogOptions = { title?: string; defaultPath?: string; filters?: DialogFilter[] };
/** Passed through to the shell's invoke untouched; the shells that exist today ignore it. */
export type InvokeOptions = Record<string, unknown>;

/** What the shell's bridge script defines as `window.__CORVANE__`. */
export type Bridge = {
  /** Resolves with the command's answer; rejects with its error text. */
  invoke(command: string, args: Record<string, unknown>, options?: InvokeOptions): Promise<unknown>;
  /** The chosen path, or null when the user cancelled. */
  openDialog(options: OpenDialogOptions): Promise<string | null>;
  saveDialog(options: SaveDialogOptions): Promise<string | null>;
};

declare global {
  interface Window {
    __CORVANE__?: Bridge;
  }
}

function bridge(): Bridge {
  const found = typeof window === "undefined" ? undefined : window.__CORVANE__;
  if (!found) throw new Error("Corvane's native bridge is not available: open this page in the Corvane app.");
  return found;
}

export function inShell(): boolean {
  return typeof window !== "undefined" && window.__CORVANE__ !== undefined;
}

// Async so that a missing bridge is a rejection like any other failure,
// never an exception thrown at the caller.
export async function invoke<T = unknown>(
  command: string,
  args: Record<string, unknown> = {},
  options?: InvokeOptions,
): Promise<T> {
  return (await bridge().invoke(command, args, options)) as T;
}

export async function openDialog(options: OpenDialogOptions): Promise<string | null> {
  return bridge().openDialog(options);
}

export async function saveDialog(options: SaveDialogOptions): Promise<string | null> {
  return bridge().saveDialog(options);
}
