import { useState } from "react";
import type { Position } from "../finance";
import { refreshPrices } from "../market";
import { formatDate, today } from "../format";
import { Button, useToast } from "../ui";
import { lacksFreshPrice } from "./holdingNotes";
import { NewCodeDialog } from "./NewCodeDialog";

export type NoPriceNoteProps = { pos: Position; onSetPrice: () => void; onChanged: () => void };

/** A share the quote service stopped pricing: maybe delisted, merged or renamed. */
export function NoPriceNote({ pos, onSetPrice, onChanged }: NoPriceNoteProps) {
  const toast = useToast();
  const [newCode, setNewCode] = useState(false);
  if (!lacksFreshPrice(pos, today())) return null;
  const { symbol, isin } = pos.instrument;
  const priced = !pos.noPrice && pos.priceDate !== null;
  return (
    <div className="flex flex-wrap items-start justify-between gap-4 rounded-lg border border-warning/40 bg-warning-soft px-4 py-3 text-[13px]">
      <div className="min-w-0 flex-1">
        <p className="text-ink">
          {priced ? `No price since ${formatDate(pos.priceDate)}.` : "No price yet."} Yahoo has no prices for {symbol}, and no new code was found for it
          {isin ? " by its ISIN" : ""}. It may have been delisted, merged or renamed.
        </p>
        <p className="mt-0.5 text-[12px] text-muted">
          {priced ? `Valued at the last price we had (${formatDate(pos.priceDate)}).` : "Valued at what you paid until a price is set."} Set the new code if it
          moved, or a price if it's no longer traded.
        </p>
      </div>
      <div className="flex shrink-0 gap-2">
        <Button size="sm" onClick={onSetPrice}>
          Set price
        </Button>
        <Button size="sm" onClick={() => setNewCode(true)}>
          Set new code
        </Button>
      </div>
      {newCode && (
        <NewCodeDialog
          inst={pos.instrument}
          onClose={() => setNewCode(false)}
          onSaved={(code) => {
            setNewCode(false);
            toast(`${pos.instrument.name} now uses ${code}`);
            onChanged();
            // The new code's prices arrive in the background; the page reloads when they do.
            refreshPrices().then(onChanged, () => undefined);
          }}
        />
      )}
    </div>
  );
}
