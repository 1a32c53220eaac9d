import { useQuery } from "@tanstack/react-query";
import { demergerEntitlement, demergerKey, demergersFor, dismissDemerger, dismissedDemergers, lotInputFromRow, type Position, recordDemerger } from "../../finance";
import { nseCodeOf, refreshPrices } from "../../market";
import { queryKeys } from "../../app";
import { api, type Transaction } from "../../data";
import { formatDate, formatMoney, formatNumber, today } from "../../format";
import { Button, useToast } from "../../ui";
import { useSuggestionAction } from "./useSuggestionAction";
import { childCode, costShare, ratioText, sourceLink } from "./demergerTexts";

export type DemergerSuggestionProps = {
  pos: Position;
  txns: Transaction[];
  /** Reloads the holding; awaited, so that the suggestion stays busy until the rows it added are read back. */
  onChanged: () => unknown;
};

const hourMs = 3_600_000;

/** A built-in demerger this holding was entitled to and the ledger has not recorded, with the new shares it brings. */
export function DemergerSuggestion({ pos, txns, onChanged }: DemergerSuggestionProps) {
  const inst = pos.instrument;
  const toast = useToast();
  const action = useSuggestionAction();
  const demergers = demergersFor(inst.isin);
  const dismissed = useQuery({ queryKey: queryKeys.demergersDismissed, queryFn: dismissedDemergers, enabled: demergers.length > 0, retry: false });
  const inputs = txns.map(lotInputFromRow);
  const found = dismissed.data
    ? demergers
        .filter((demerger) => !dismissed.data.has(demergerKey(demerger, inst.id, pos.memberId)))
        .map((demerger) => ({ demerger, entitlement: demergerEntitlement(inputs, demerger) }))
        .find((candidate) => candidate.entitlement !== null)
    : undefined;
  const childSymbol = found?.demerger.child.symbol ?? "";
  const quote = useQuery({
    queryKey: queryKeys.quote(childSymbol),
    queryFn: async () => (await api.quotes([childSymbol]))[0] ?? null,
    enabled: childSymbol !== "",
    staleTime: hourMs,
    retry: false,
  });
  if (!found?.entitlement) return null;
  const { demerger, entitlement } = found;
  const word = inst.kind === "etf" ? "units" : "shares";
  const code = childCode(demerger);
  const price = quote.data?.price != null && quote.data.price > 0 ? quote.data.price : null;
  const units = formatNumber(entitlement.units);
  const link = sourceLink(demerger.source);

  const dismiss = () =>
    action.run(async () => {
      await dismissDemerger(demerger, inst.id, pos.memberId);
      await dismissed.refetch();
    });
  const add = () =>
    action.run(async () => {
      const listing = price === null ? null : { date: quote.data?.date ?? today(), close: price, prevClose: quote.data?.prev_close ?? null };
      await recordDemerger(inst, pos.memberId, demerger, entitlement, listing);
      toast(`Added ${units} ${code} ${word}`);
      void refreshPrices().catch(() => undefined);
      await onChanged();
    });

  return (
    <div className="flex flex-col gap-3 rounded-lg border border-warning/40 bg-warning-soft px-4 py-3 text-[13px] text-ink">
      <div className="flex flex-col gap-3 sm:flex-row sm:items-start sm:justify-between">
        <div className="min-w-0">
          <div className="text-[11.5px] font-semibold tracking-wide text-muted uppercase">Demerger · record date {formatDate(demerger.record_date)}</div>
          <div className="mt-0.5 text-[14px] font-semibold">
            You should also hold {units} {demerger.child.name} ({code}) {word}
          </div>
          <p className="mt-1 text-ink-2">
            {demerger.parent.name} split off a new company: {ratioText(demerger.ratio)} {code} share for each share held. You held {formatNumber(entitlement.held)} then
            {price !== null && (
              <>
                ; the new shares are worth <b>{formatMoney(entitlement.units * price, true)}</b> today
              </>
            )}{" "}
            and aren't in the ledger yet.
          </p>
        </div>
        <span className="flex shrink-0 gap-2">
          <Button size="sm" variant="ghost" disabled={action.pending} onClick={dismiss}>
            I sold them / not mine
          </Button>
          <Button size="sm" variant="primary" loading={action.pending} onClick={add}>
            Add {units} {code} {word}
          </Button>
        </span>
      </div>
      <div className="grid gap-2 sm:grid-cols-2">
        <div className="rounded-md border border-border bg-surface px-3 py-2">
          <div className="text-[12px] text-muted">Stays with {nseCodeOf(inst.symbol) ?? "this holding"}</div>
          <div className="num font-semibold">{formatMoney(entitlement.costKept)}</div>
          <div className="text-[12px] text-muted">· {costShare(1 - demerger.cost_to_child)} of your cost</div>
        </div>
        <div className="rounded-md border border-border bg-surface px-3 py-2">
          <div className="text-[12px] text-muted">Moves to {code}</div>
          <div className="num font-semibold">{formatMoney(entitlement.costMoved)}</div>
          <div className="text-[12px] text-muted">· {costShare(demerger.cost_to_child)} · same buy dates, so the same holding period</div>
        </div>
      </div>
      <div className="text-[12px] text-muted">
        Cost split as published by the company ·{" "}
        {link ? (
          <a href={link} target="_blank" rel="noopener noreferrer" className="text-primary hover:underline">
            source ↗
          </a>
        ) : (
          <span title={demerger.source}>{demerger.source}</span>
        )}
      </div>
    </div>
  );
}
