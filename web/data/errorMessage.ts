// Native commands reject with plain text, page code throws Error objects, and
// a stray library may throw anything: every page shows all three the same way.
// The database engine's own texts ("FOREIGN KEY constraint failed") mean
// nothing to a person, so each is shown as what it means for their save.
import { CHANGED_ELSEWHERE } from "./mergeEdit";

/** What a save says when the ledger itself could not take the write. */
export const LEDGER_BUSY = "The ledger is busy. Nothing was saved; try again in a moment.";
export const LEDGER_UNWRITABLE = "The ledger couldn't be written to. Nothing was saved.";
export const LEDGER_FAULT = "Something went wrong and nothing was saved. Try again, or restart the app if it keeps happening.";

// In the engine's words (sqlite3_errmsg), most telling first.
const engineTexts: [RegExp, string][] = [
  // A row that another window deleted or added meanwhile: a parent gone, a key now taken.
  [/^(FOREIGN KEY|UNIQUE|NOT NULL|CHECK|PRIMARY KEY) constraint failed/, CHANGED_ELSEWHERE],
  [/^(database|database table) is locked$/, LEDGER_BUSY],
  [/^(disk I\/O error|database or disk is full|database disk image is malformed|attempt to write a readonly database)$/, LEDGER_UNWRITABLE],
  [/^(no such (table|column)|near ".*": syntax error|SQL logic error|datatype mismatch|out of memory)/, LEDGER_FAULT],
];

function shown(text: string): string {
  return engineTexts.find(([engine]) => engine.test(text))?.[1] ?? text;
}

export function errorMessage(error: unknown): string {
  if (typeof error === "string") return shown(error);
  if (error instanceof Error) return shown(error.message);
  try {
    return JSON.stringify(error) ?? String(error);
  } catch {
    // Cyclic or BigInt-holding values cannot be JSON; their text still says something.
    return String(error);
  }
}
