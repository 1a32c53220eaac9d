// The rate cards a page works with: the built-in banks with the user's cards
// merged in, cached under `fdRateCards`.
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback, useMemo } from "react";
import { builtInBanks } from "./builtInBanks";
import { mergeRateCards } from "./rateCards";
import type { Bank, UserRateCard } from "./rateCardTypes";
import { loadUserRateCards, saveUserRateCards } from "./userRateCards";

export const rateCardsQueryKey = ["fdRateCards"] as const;

export type RateCards = {
  loading: boolean;
  user: UserRateCard[];
  banks: Bank[];
  /** Saves what `change` makes of the cards onto the cards as stored, card by card. */
  save(change: (cards: UserRateCard[]) => UserRateCard[]): Promise<void>;
};

export function useRateCards(): RateCards {
  const queryClient = useQueryClient();
  const query = useQuery({ queryKey: rateCardsQueryKey, queryFn: loadUserRateCards });
  const user = useMemo(() => query.data ?? [], [query.data]);
  const banks = useMemo(() => mergeRateCards(builtInBanks, user), [user]);
  const save = useCallback(
    async (change: (cards: UserRateCard[]) => UserRateCard[]) => {
      await saveUserRateCards(user, change);
      await queryClient.invalidateQueries({ queryKey: rateCardsQueryKey });
    },
    [queryClient, user],
  );
  return { loading: query.isLoading, user, banks, save };
}
