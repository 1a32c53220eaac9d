// Refreshing prices from the dashboard or the investments page: every
// source asked afresh, every cached read marked stale, the outcome toasted.
import { useState } from "react";
import { refreshPrices } from "../market";
import { useInvalidateAll } from "../app";
import { errorMessage } from "../data";
import { useToast } from "../ui";
import { refreshToast } from "./refreshToast";

export function useRefreshPrices(): { refresh: () => Promise<void>; refreshing: boolean } {
  const [refreshing, setRefreshing] = useState(false);
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const refresh = async () => {
    setRefreshing(true);
    try {
      const result = await refreshPrices({ forceAmfi: true });
      await invalidateAll();
      const { tone, text } = refreshToast(result);
      toast(text, tone);
    } catch (error) {
      toast(errorMessage(error), "err");
    } finally {
      setRefreshing(false);
    }
  };
  return { refresh, refreshing };
}
