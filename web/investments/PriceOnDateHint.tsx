import { LoaderCircle } from "lucide-react";
import { formatNumber, formatTypedDate } from "../format";
import { Button } from "../ui";
import type { PriceLookup } from "./usePriceLookup";

export type PriceOnDateHintProps = { look: PriceLookup; date: string; onUse?: (price: number) => void };

/** What the lookup found for the form's date, with a way to take it. */
export function PriceOnDateHint({ look, date, onUse }: PriceOnDateHintProps) {
  if (look.state === "idle") return null;
  if (look.state === "loading")
    return (
      <span className="inline-flex items-center gap-1">
        <LoaderCircle aria-hidden="true" size={12} className="spin shrink-0" /> Fetching the price for {formatTypedDate(date)}…
      </span>
    );
  if (look.state !== "ok") return <span>Couldn't find a price for that day. Enter it yourself.</span>;
  const { p } = look;
  const nav = p.source === "AMFI";
  const when = p.date === date ? `${nav ? "NAV" : "Close"} on ${formatTypedDate(p.date)}` : `Market closed; ${nav ? "NAV" : "close"} on ${formatTypedDate(p.date)}`;
  return (
    <span>
      {when}: <b className="num text-ink">{formatNumber(p.price, 2)}</b> ({p.source})
      {onUse && (
        <>
          {" · "}
          <Button variant="link" size="sm" className="h-auto" onClick={() => onUse(p.price)}>
            Use this price
          </Button>
        </>
      )}
    </span>
  );
}
