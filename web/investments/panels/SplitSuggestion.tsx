import { useQuery } from "@tanstack/react-query";
import { type Position } from "../../finance";
import { queryKeys } from "../../app";
import { addTransaction, api, getSetting, parseJsonList, setSetting, type Transaction } from "../../data";
import { formatDate, formatUnits, today } from "../../format";
import { Button, useToast } from "../../ui";
import { useSuggestionAction } from "./useSuggestionAction";
import { weeklyHistory } from "./marketHistories";
import { splitKey, splitLabel, unrecordedSplits } from "./splitSuggestions";

export type SplitSuggestionProps = {
  pos: Position;
  txns: Transaction[];
  /** Reloads the holding; awaited, so that the suggestion stays busy until the rows it added are read back. */
  onChanged: () => unknown;
};

const halfDayMs = 43_200_000;
const dismissedKey = "splits_dismissed";

async function dismissedSplits(): Promise<string[]> {
  return parseJsonList(await getSetting(dismissedKey)).filter((key): key is string => typeof key === "string");
}

/** A split or bonus the quote service reports and the purchase prices confirm, with the units it adds. */
export function SplitSuggestion({ pos, txns, onChanged }: SplitSuggestionProps) {
  const inst = pos.instrument;
  const toast = useToast();
  const action = useSuggestionAction();
  const symbol = inst.symbol ?? "";
  const enabled = symbol !== "" && txns.length > 0;
  const events = useQuery({ queryKey: queryKeys.dividends(symbol), queryFn: () => api.dividends(symbol), enabled, staleTime: halfDayMs, retry: false });
  const series = useQuery({ queryKey: queryKeys.holdingSeries(symbol), queryFn: () => weeklyHistory(symbol), enabled, staleTime: Infinity, retry: false });
  const dismissed = useQuery({ queryKey: queryKeys.splitsDismissed, queryFn: dismissedSplits, enabled, retry: false });
  if (!events.data || !series.data || !dismissed.data) return null;
  const hidden = new Set(dismissed.data);
  const suggestions = unrecordedSplits(txns, events.data.splits, series.data, today()).filter(
    (suggestion) => !hidden.has(splitKey(inst.id, pos.memberId, suggestion.date)),
  );
  const first = suggestions[0];
  if (!first) return null;
  const word = inst.kind === "etf" ? "units" : "shares";
  const label = splitLabel(first.ratio);

  const dismiss = () =>
    action.run(async () => {
      await setSetting(dismissedKey, JSON.stringify([...dismissed.data, splitKey(inst.id, pos.memberId, first.date)]));
      await dismissed.refetch();
    });
  const add = () =>
    action.run(async () => {
      await addTransaction({
        instrument_id: inst.id,
        member_id: pos.memberId,
        folio: pos.folio ?? null,
        date: first.date,
        type: "bonus",
        units: first.units,
        price: null,
        amount: 0,
        note: `${label} (from Yahoo)`,
      });
      toast(`Added ${first.units} bonus ${word}`);
      await onChanged();
    });

  const held = Math.round(first.heldBefore);
  return (
    <div className="flex flex-wrap items-center justify-between gap-3 rounded-lg border border-warning/40 bg-warning-soft px-4 py-3 text-[13px] text-ink">
      <span>
        {formatDate(first.date)}: {label}. You held {formatUnits(held)} {word} then and the ledger has no bonus entry, so this holding is counted at {formatUnits(held)} where it
        should be {formatUnits(held + first.units)}.{suggestions.length > 1 && ` ${suggestions.length - 1} more after it.`}
      </span>
      <span className="flex shrink-0 gap-2">
        <Button size="sm" variant="ghost" disabled={action.pending} onClick={dismiss}>
          Not needed
        </Button>
        <Button size="sm" variant="primary" loading={action.pending} onClick={add}>
          Add {first.units} {word}
        </Button>
      </span>
    </div>
  );
}
