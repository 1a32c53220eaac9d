import type { ReactNode } from "react";
import { pathColors } from "../../charts";
import { DASH, formatMoney, formatPct } from "../../format";
import { Button } from "../../ui";
import { RateEdit } from "./RateEdit";
import type { WhatIfSlot } from "./useWhatIfSlots";
import type { PathChoice, PathResult } from "./whatIfPath";

export type PathCardProps = {
  index: number;
  title: string;
  name: string;
  result: PathResult | null;
  /** The actual path, for a comparison's difference. */
  actual?: PathResult | null;
  children?: ReactNode;
};

/** One path's headline: its value today and yearly return, and for a comparison how far it lands from the actual. */
export function PathCard({ index, title, name, result, actual, children }: PathCardProps) {
  const diff = result && actual ? result.gain - actual.gain : null;
  return (
    <div className="flex min-w-0 flex-col gap-1 rounded-lg border border-border border-t-[3px] bg-elevated p-3" style={{ borderTopColor: pathColors[index] }}>
      <div className="text-[11.5px] font-semibold tracking-wide text-muted uppercase">{title}</div>
      <div className="truncate text-[13px] text-ink-2" title={name}>
        {name}
      </div>
      {result && (
        <>
          <div className="num text-[20px] font-semibold text-ink">{formatMoney(result.value, true)}</div>
          <div className="text-[12px] text-muted">
            {result.xirr === null ? DASH : formatPct(result.xirr, 2)} a year
            {diff !== null && ` · ${formatMoney(Math.abs(diff), true)} ${diff >= 0 ? "more" : "less"}`}
          </div>
        </>
      )}
      {children}
    </div>
  );
}

/** What a chosen comparison is priced by, its rate editor, or why it has no result. */
export function SlotCardFoot({ slot, onRate, onRemove }: { slot: WhatIfSlot; onRate: (choice: PathChoice) => void; onRemove: () => void }) {
  const { choice } = slot;
  let about: ReactNode;
  if (slot.state === "loading") about = " Fetching price history…";
  else if (slot.state === "error") about = <span className="text-loss">{slot.err || "Couldn't load prices"}</span>;
  else if (choice.kind === "rate" && choice.editable) about = <RateEdit key={choice.rate} choice={choice} onChange={onRate} />;
  else if (choice.kind === "mf") about = "Mutual fund · daily NAV";
  else if (choice.kind === "symbol") about = `${choice.symbol} · month-end prices`;
  else about = `${formatPct(choice.rate, 2)} a year`;
  return (
    <div className="mt-1 flex flex-wrap items-center justify-between gap-2 text-[12px] text-muted">
      <span>{about}</span>
      <Button size="sm" variant="ghost" onClick={onRemove}>
        Remove {choice.label}
      </Button>
    </div>
  );
}
