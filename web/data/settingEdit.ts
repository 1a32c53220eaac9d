// A setting that holds many entries (the tax page's amounts, the user's rate
// cards, the classes left out of the growth report) changes entry by entry,
// as a record does: what the page changed is laid onto the value as stored at
// Save, and written in one statement that applies only while the value is
// still as read. An entry that another window changed where this save
// changes it too is not written over; the save says so instead.
//
// Saves of one setting from one window run one after another, and a save
// made from the copy an earlier save of this window was made from builds on
// what that save wrote: a reload that has not landed yet never makes a later
// save drop an earlier one.
import type { JsonObject } from "./json";
import { mergeEdit, sameValue } from "./mergeEdit";
import { expectOneRow } from "./recordEdit";
import { dbExecute, dbFirst } from "./sql";

/** How a setting's text holds its entries. */
export type SettingEntries = {
  /** The entries the text holds, each under a key of its own; text it cannot read holds none. */
  read(text: string | null): JsonObject;
  /** The text that holds `entries`; null clears the setting. */
  write(entries: JsonObject): string | null;
};

/**
 * The text to store once the change from `opened` to `changed` (the
 * setting's text as the page read it, and as the page's change leaves it)
 * is laid onto `stored`, entry by entry; `stored` itself when the change
 * touches no entry. Throws CHANGED_ELSEWHERE when an entry the change
 * touches no longer holds what it held in `opened`, unless it already holds
 * what the change gives it.
 */
export function mergeSetting(entries: SettingEntries, stored: string | null, opened: string | null, changed: string | null): string | null {
  const [now, before, after] = [entries.read(stored), entries.read(opened), entries.read(changed)];
  // An entry the other window already left as this change leaves it is no clash: there is nothing to change.
  for (const key of new Set([...Object.keys(before), ...Object.keys(after)])) {
    if (!sameValue(now[key], after[key])) continue;
    if (after[key] === undefined) delete before[key];
    else before[key] = after[key];
  }
  const { merged, fields } = mergeEdit(now, before, before, after);
  return fields.length === 0 ? stored : entries.write(merged);
}

// Per setting: the last save's text as it was read, and the text it wrote.
const lastSaves = new Map<string, { opened: string | null; wrote: string | null }>();
const queues = new Map<string, Promise<unknown>>();

async function storeMerged(key: string, entries: SettingEntries, opened: string | null, change: (text: string | null) => string | null): Promise<string | null> {
  const last = lastSaves.get(key);
  const read = last && last.opened === opened ? last.wrote : opened;
  const row = await dbFirst<{ value: string | null }>("SELECT value FROM settings WHERE key = ?", [key]);
  const stored = row?.value ?? null;
  const text = mergeSetting(entries, stored, read, change(read));
  if (text !== stored) {
    expectOneRow(
      await dbExecute(
        "INSERT INTO settings(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value WHERE settings.value IS ?",
        [key, text, stored],
      ),
    );
  }
  lastSaves.set(key, { opened, wrote: text });
  return text;
}

/**
 * Saves `change` of setting `key` as read in `opened` onto the setting as
 * stored now, entry by entry, and gives the text stored after it. Nothing is
 * written when the change touches no entry. Rejects with CHANGED_ELSEWHERE,
 * writing nothing, when another window changed an entry this change touches.
 */
export function editSetting(key: string, entries: SettingEntries, opened: string | null, change: (text: string | null) => string | null): Promise<string | null> {
  const save = (queues.get(key) ?? Promise.resolve()).then(() => storeMerged(key, entries, opened, change));
  queues.set(key, save.catch(() => undefined));
  return save;
}
