// The page's copy of every setting, and its writes. Writes go to the ledger
// one after another, in the order they were made, so a clear made right after
// a write lands after it; and a field left while a write is on its way
// compares with what is being written, not with the copy loaded before it.
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback, useRef } from "react";
import { queryKeys, useInvalidateAll } from "../app";
import { allSettings, editSetting, errorMessage, type SettingEntries, setSetting } from "../data";
import { useToast } from "../ui";
import { withSetting } from "./settingWrites";

export type SettingsCopy = {
  /** What the ledger holds (empty until loaded). */
  stored: Record<string, string>;
  /** A setting as last written, or being written: newer than `stored` while a write is on its way. */
  current(key: string): string | undefined;
  /**
   * Writes one setting (null clears it), runs `then` (its failure ignored),
   * and has every cached read load again; a failed write is toasted. True
   * when the setting was written.
   */
  save(key: string, value: string | null, then?: () => Promise<unknown>): Promise<boolean>;
  /**
   * Saves `change` of a setting that holds many entries onto the setting as
   * stored, entry by entry (`editSetting`); a refused or failed write is
   * toasted. True when the change was saved.
   */
  saveEntries(key: string, entries: SettingEntries, change: (text: string | null) => string | null): Promise<boolean>;
};

export function useSettings(): SettingsCopy {
  const query = useQuery({ queryKey: queryKeys.settings, queryFn: allSettings });
  const client = useQueryClient();
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const stored = query.data ?? emptySettings;
  // Writes on their way, so that a second switch flicked meanwhile builds on
  // them, and a field left meanwhile compares with what is being written.
  const writing = useRef(new Map<string, { value: string | null }>());

  // The last write in line; each write waits for the one before it.
  const lastWrite = useRef<Promise<unknown>>(Promise.resolve());
  const save = useCallback(
    async (key: string, value: string | null, then?: () => Promise<unknown>) => {
      const mine = { value };
      writing.current.set(key, mine);
      const write = lastWrite.current.then(() => setSetting(key, value));
      lastWrite.current = write.catch(() => undefined);
      try {
        await write;
      } catch (error) {
        toast(errorMessage(error), "err");
        return false;
      } finally {
        if (writing.current.get(key) === mine) writing.current.delete(key);
      }
      // Known at once, so that the next edit of the field compares with what was just written.
      client.setQueryData<Record<string, string>>(queryKeys.settings, (settings) => withSetting(settings ?? {}, key, value));
      await then?.().catch(() => undefined);
      await invalidateAll();
      return true;
    },
    [client, invalidateAll, toast],
  );
  const saveEntries = useCallback(
    async (key: string, entries: SettingEntries, change: (text: string | null) => string | null) => {
      const opened = client.getQueryData<Record<string, string>>(queryKeys.settings)?.[key] ?? null;
      try {
        const text = await editSetting(key, entries, opened, change);
        client.setQueryData<Record<string, string>>(queryKeys.settings, (settings) => withSetting(settings ?? {}, key, text));
      } catch (error) {
        toast(errorMessage(error), "err");
        return false;
      }
      await invalidateAll();
      return true;
    },
    [client, invalidateAll, toast],
  );
  const current = useCallback(
    (key: string) =>
      writing.current.has(key)
        ? (writing.current.get(key)!.value ?? undefined)
        : client.getQueryData<Record<string, string>>(queryKeys.settings)?.[key],
    [client],
  );
  return { stored, current, save, saveEntries };
}

const emptySettings: Record<string, string> = {};

