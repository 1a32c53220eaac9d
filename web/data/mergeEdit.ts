// How an edit lands on a record another window may have saved since the
// dialog read it: only what the user changed is laid onto the record as
// stored now, and a change to a field that the other window also changed is
// refused rather than written over it.
import { isJsonObject, type JsonObject } from "./json";

/** What a save says when the record it edits was changed or deleted meanwhile. */
export const CHANGED_ELSEWHERE = "This entry was changed in another window. Close this dialog and open it again to see it as stored.";

type Path = string[];

/** Same content: objects key by key in any order (an absent key and `undefined` alike), lists in order. */
export function sameValue(a: unknown, b: unknown): boolean {
  if (isJsonObject(a) && isJsonObject(b)) {
    const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
    return [...keys].every((key) => sameValue(a[key], b[key]));
  }
  if (Array.isArray(a) && Array.isArray(b)) return a.length === b.length && a.every((item, i) => sameValue(item, b[i]));
  return a === b;
}

/** Where `after` differs from `before`: into objects that both sides hold key by key; a list or a plain value whole. */
export function changedPaths(before: unknown, after: unknown, at: Path = []): Path[] {
  if (isJsonObject(before) && isJsonObject(after)) {
    const keys = new Set([...Object.keys(before), ...Object.keys(after)]);
    return [...keys].flatMap((key) => changedPaths(before[key], after[key], [...at, key]));
  }
  return sameValue(before, after) ? [] : [at];
}

function valueAt(record: unknown, path: Path): unknown {
  return path.reduce<unknown>((value, key) => (isJsonObject(value) ? value[key] : undefined), record);
}

// In place; a key already there keeps its place among the others, a new one goes last.
function setAt(record: JsonObject, path: Path, value: unknown): void {
  const last = path.length - 1;
  let holder = record;
  for (const key of path.slice(0, last)) {
    if (!isJsonObject(holder[key])) holder[key] = {};
    holder = holder[key] as JsonObject;
  }
  if (value === undefined) delete holder[path[last]];
  else holder[path[last]] = value;
}

export type MergedEdit = {
  /** The stored record with the change laid on it. */
  merged: JsonObject;
  /** Its top-level fields that the change touches; none when the save changes nothing. */
  fields: string[];
};

/**
 * Lays the change from `before` (what the dialog would save untouched) to
 * `after` (what it saves now) onto `stored`. `opened` is the record as the
 * dialog read it: at every changed place the stored record must still hold
 * what it held then, or the save is refused with CHANGED_ELSEWHERE.
 */
export function mergeEdit(stored: JsonObject, opened: JsonObject, before: JsonObject, after: JsonObject): MergedEdit {
  const paths = changedPaths(before, after);
  if (paths.some((path) => !sameValue(valueAt(stored, path), valueAt(opened, path)))) throw new Error(CHANGED_ELSEWHERE);
  const merged = structuredClone(stored);
  for (const path of paths) setAt(merged, path, structuredClone(valueAt(after, path)));
  return { merged, fields: [...new Set(paths.map((path) => path[0]))] };
}
