// The page's copy of every setting: fields edit it, and it follows the
// settings whenever they load again (after any write, say), except for a
// field being typed in or whose text is still on its way to the ledger: that
// text is kept. Writes go to the ledger one after another, in the order they
// were made, so a clear made right after a write lands after it.
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useRef, useState } from "react";
import { queryKeys, useInvalidateAll } from "../app";
import { allSettings, errorMessage, setSetting } from "../data";
import { useToast } from "../ui";
import { keepEdits, textSettingWrite, withSetting } from "./settingWrites";

export type SettingsCopy = {
  /** What the ledger holds (empty until loaded). */
  stored: Record<string, string>;
  /** The texts being edited, by key. */
  draft: Record<string, string>;
  edit(key: string, text: string): void;
  /**
   * The field of `key` was left holding `text`: written (empty clears it)
   * when it differs from the setting as last written or being written.
   */
  leave(key: string, text: string): void;
  /** A setting as last written, or being written: newer than `stored` while a write is on its way. */
  current(key: string): string | undefined;
  /**
   * Writes one setting (null clears it), runs `then` (its failure ignored),
   * and has every cached read load again; a failed write is toasted. True
   * when the setting was written.
   */
  save(key: string, value: string | null, then?: () => Promise<unknown>): Promise<boolean>;
};

export function useSettings(): SettingsCopy {
  const query = useQuery({ queryKey: queryKeys.settings, queryFn: allSettings });
  const client = useQueryClient();
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const stored = query.data ?? emptySettings;
  const [draft, setDraft] = useState<Record<string, string>>(stored);
  // Fields typed in and not yet left.
  const typing = useRef(new Set<string>());
  // Writes on their way, so that a second switch flicked meanwhile builds on
  // them, and a field left meanwhile compares with what is being written.
  const writing = useRef(new Map<string, { value: string | null }>());
  useEffect(() => {
    setDraft((copy) => keepEdits(copy, stored, new Set([...typing.current, ...writing.current.keys()])));
  }, [stored]);

  // The last write in line; each write waits for the one before it.
  const lastWrite = useRef<Promise<unknown>>(Promise.resolve());
  const edit = useCallback((key: string, text: string) => {
    typing.current.add(key);
    setDraft((copy) => ({ ...copy, [key]: text }));
  }, []);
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
  const current = useCallback(
    (key: string) =>
      writing.current.has(key)
        ? (writing.current.get(key)!.value ?? undefined)
        : client.getQueryData<Record<string, string>>(queryKeys.settings)?.[key],
    [client],
  );
  const leave = useCallback(
    (key: string, text: string) => {
      typing.current.delete(key);
      const write = textSettingWrite(current(key), text);
      if (write) void save(key, write.value);
    },
    [current, save],
  );
  return { stored, draft, edit, leave, current, save };
}

const emptySettings: Record<string, string> = {};

