// Column choices remembered per set of headings, so a bank's next file
// reads the way the user picked last time.
import { getSetting, isJsonObject, setSetting } from "../../data";
import { type FdMapping, headerSignature } from "../reading";

export type RememberedFdMapping = { mapping: FdMapping; bank: string };

const SETTING = "fd_import_maps";

const readMaps = (text: string | null): Record<string, unknown> | null => {
  if (text == null) return {};
  try {
    const value: unknown = JSON.parse(text);
    return isJsonObject(value) ? value : null;
  } catch {
    return null;
  }
};

/** The remembered choice for these headings; null when none, or when the setting does not read. */
export async function savedFdMapping(header: readonly string[]): Promise<RememberedFdMapping | null> {
  const entry = readMaps(await getSetting(SETTING))?.[headerSignature(header)];
  if (!isJsonObject(entry) || !isJsonObject(entry.mapping)) return null;
  return { mapping: entry.mapping as FdMapping, bank: typeof entry.bank === "string" ? entry.bank : "" };
}

/** An unreadable setting is replaced rather than kept: it could never be read back. */
export async function rememberFdMapping(header: readonly string[], value: RememberedFdMapping): Promise<void> {
  const maps = readMaps(await getSetting(SETTING)) ?? {};
  maps[headerSignature(header)] = value;
  await setSetting(SETTING, JSON.stringify(maps));
}
