import { useState } from "react";
import type { Track, YearGrowthWithLoans } from "../finance";
import { formatMoney, formatMoneyShort } from "../format";
import { Card, Delta } from "../ui";
import { YearlyReturn } from "../ui/YearlyReturn";
import { type GrowthTotals, riseSplit } from "./growthReport";

export type NetWorthCountedProps = {
  first: YearGrowthWithLoans;
  last: YearGrowthWithLoans;
  totals: GrowthTotals;
  loans: boolean;
  startLabel: string;
  xirr: number | null;
  /** What the XIRR counts besides the money put in (`xirrCountsText`). */
  xirrCounts: string;
  estimated: readonly Track[];
  /** Some asset classes are left out of the figures. */
  partial: boolean;
};

/** Net worth now, how far it rose since the first year, and how much of that was saved versus earned. */
export function NetWorthCounted({ first, last, totals, loans, startLabel, xirr, xirrCounts, estimated, partial }: NetWorthCountedProps) {
  const [showEstimates, setShowEstimates] = useState(false);
  const rise = last.nwEnd - first.nwStart;
  const split = riseSplit(rise, totals.saved, totals.growth);
  const estimateText = `⚠ ${estimated.length} ${estimated.length === 1 ? "value is an estimate" : "values are estimates"}`;
  return (
    <Card>
      <div className="grid gap-6 p-5 md:grid-cols-[minmax(0,5fr)_minmax(0,7fr)]">
        <div>
          <div className="label-caps">{partial ? "Net worth counted" : "Net worth today"}</div>
          <div className="num mt-1 text-[30px] leading-tight font-semibold text-ink">{formatMoney(last.nwEnd)}</div>
          <div className="mt-1 text-[13px]">
            <Delta value={rise}>{formatMoneyShort(Math.abs(rise))}</Delta> <span className="text-muted">since {startLabel}</span>
          </div>
          {loans && (
            <div className="num mt-3 space-y-0.5 text-[12.5px] text-ink-2">
              <div>Assets {formatMoney(last.end)}</div>
              <div>Loans still owed − {formatMoney(last.owedEnd)}</div>
            </div>
          )}
        </div>
        <div>
          <div className="text-[13px] font-semibold text-ink">
            Where the {formatMoneyShort(Math.abs(rise))} {rise < 0 ? "fall" : "rise"} came from
          </div>
          {split && (
            <div
              role="img"
              aria-label={`Saved ${split.saved}%, earned ${split.earned}%`}
              className="mt-2 flex h-2.5 overflow-hidden rounded-full bg-sunken"
            >
              <div style={{ width: `${split.saved}%`, background: "var(--s5)" }} />
              <div style={{ width: `${split.earned}%`, background: "var(--primary)" }} />
            </div>
          )}
          <div className="mt-3 grid gap-4 sm:grid-cols-2">
            <div>
              <div className="text-[12px] text-muted">You saved</div>
              <div className="num text-[18px] font-semibold text-ink">{formatMoneyShort(totals.saved)}</div>
              <p className="mt-0.5 text-[12px] text-ink-2">
                {loans
                  ? `${formatMoneyShort(totals.netIn - totals.borrowed)} of your own money put into assets, plus ${formatMoneyShort(totals.repaid)} of loans paid off. Money you borrowed isn't counted: you still owe it.`
                  : "Money you put into assets, net of what you took out."}
              </p>
            </div>
            <div>
              <div className="text-[12px] text-muted">Your money earned</div>
              <div className="num text-[18px] font-semibold text-ink">
                <Delta value={totals.growth}>{formatMoneyShort(Math.abs(totals.growth))}</Delta>
              </div>
              {xirr != null && (
                <p className="mt-0.5 text-[12px] text-ink-2">
                  <YearlyReturn rate={xirr} />, on the dates you actually put money in (XIRR){xirrCounts}.
                </p>
              )}
            </div>
          </div>
        </div>
      </div>
      {(loans || estimated.length > 0) && (
        <div className="flex flex-wrap items-center justify-between gap-2 border-t border-line px-5 py-2.5 text-[12px] text-muted">
          <span className="num">
            {loans && `Borrowed since ${first.year}: ${formatMoneyShort(totals.borrowed)} · repaid ${formatMoneyShort(totals.repaid)}`}
          </span>
          {estimated.length > 0 && (
            <button type="button" className="text-warning hover:underline" aria-expanded={showEstimates} onClick={() => setShowEstimates(!showEstimates)}>
              {estimateText}
            </button>
          )}
          {showEstimates && (
            <p className="w-full text-ink-2">
              Past values rebuilt from the balances and dates you entered: {estimated.map((track) => track.label).join(", ")}.
            </p>
          )}
        </div>
      )}
    </Card>
  );
}
