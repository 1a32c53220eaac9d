// The page's copy of every setting: fields edit it, and it is replaced
// whenever the settings load again (after any write, say).
import { useQuery } from "@tanstack/react-query";
import { useCallback, useEffect, useState } from "react";
import { queryKeys, useInvalidateAll } from "../shell/app";
import { allSettings, errorMessage, setSetting } from "../shell/data";
import { useToast } from "../ui";

export type SettingsCopy = {
  /** What the ledger holds (empty until loaded). */
  stored: Record<string, string>;
  /** The texts being edited, by key. */
  draft: Record<string, string>;
  edit(key: string, text: string): void;
  /**
   * Writes one setting (null clears it), runs `then` (its failure ignored),
   * and has every cached read load again; a failed write is toasted. True
   * when the setting was written.
   */
  save(key: string, value: string | null, then?: () => Promise<unknown>): Promise<boolean>;
};

export function useSettings(): SettingsCopy {
  const query = useQuery({ queryKey: queryKeys.settings, queryFn: allSettings });
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const stored = query.data ?? emptySettings;
  const [draft, setDraft] = useState<Record<string, string>>(stored);
  useEffect(() => setDraft(stored), [stored]);

  const edit = useCallback((key: string, text: string) => setDraft((copy) => ({ ...copy, [key]: text })), []);
  const save = useCallback(
    async (key: string, value: string | null, then?: () => Promise<unknown>) => {
      try {
        await setSetting(key, value);
      } catch (error) {
        toast(errorMessage(error), "err");
        return false;
      }
      await then?.().catch(() => undefined);
      await invalidateAll();
      return true;
    },
    [invalidateAll, toast],
  );
  return { stored, draft, edit, save };
}

const emptySettings: Record<string, string> = {};
