// The page's copy of every setting: fields edit it, and it follows the
// settings whenever they load again (after any write, say), except for a
// field whose text is being edited: that text is kept.
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useRef, useState } from "react";
import { queryKeys, useInvalidateAll } from "../app";
import { allSettings, errorMessage, setSetting } from "../data";
import { useToast } from "../ui";
import { keepEdits, withSetting } from "./settingWrites";

export type SettingsCopy = {
  /** What the ledger holds (empty until loaded). */
  stored: Record<string, string>;
  /** The texts being edited, by key. */
  draft: Record<string, string>;
  edit(key: string, text: string): void;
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
  const previous = useRef(stored);
  useEffect(() => {
    const before = previous.current;
    previous.current = stored;
    setDraft((editing) => keepEdits(editing, before, stored));
  }, [stored]);

  // Writes on their way, so that a second switch flicked meanwhile builds on them.
  const writing = useRef(new Map<string, string | null>());
  const edit = useCallback((key: string, text: string) => setDraft((copy) => ({ ...copy, [key]: text })), []);
  const save = useCallback(
    async (key: string, value: string | null, then?: () => Promise<unknown>) => {
      writing.current.set(key, value);
      try {
        await setSetting(key, value);
      } catch (error) {
        toast(errorMessage(error), "err");
        return false;
      } finally {
        if (writing.current.get(key) === value) writing.current.delete(key);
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
        ? (writing.current.get(key) ?? undefined)
        : client.getQueryData<Record<string, string>>(queryKeys.settings)?.[key],
    [client],
  );
  return { stored, draft, edit, current, save };
}

const emptySettings: Record<string, string> = {};

