import { shortFundName } from "../dashboard";
import type { Position } from "../finance";
import { DASH, formatDate, formatPct } from "../format";
import { Card, joinClasses } from "../ui";
import { biggestMoves, priceSources } from "./investmentsOverview";
import { MoneyChange } from "./Change";

export function BiggestMoves({ positions, day, onOpen }: { positions: readonly Position[]; day: number; onOpen: (position: Position) => void }) {
  const moves = biggestMoves(positions);
  return (
    <Card pad title="Biggest moves today" right={day !== 0 ? <MoneyChange value={day} /> : undefined}>
      {moves.length === 0 ? (
        <p className="text-[13px] text-muted">No price moves yet today.</p>
      ) : (
        <ul className="-mx-2 flex flex-col">
          {moves.map(({ position, change, pct }) => (
            <li key={position.key}>
              <button
                type="button"
                onClick={() => onOpen(position)}
                className="flex w-full cursor-pointer items-center justify-between gap-3 rounded-md px-2 py-1.5 text-left text-[13px] hover:bg-soft"
              >
                <span className="min-w-0 truncate text-ink" title={position.instrument.name}>
                  {shortFundName(position.instrument.name)}
                </span>
                <span className="flex shrink-0 gap-3">
                  <MoneyChange value={change} />
                  <span className={joinClasses("num w-16 text-right", change > 0 ? "text-primary" : "text-loss")}>
                    {pct > 0 ? "+" : ""}
                    {formatPct(pct, 2)}
                  </span>
                </span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </Card>
  );
}

export function PriceFreshnessCard({ positions }: { positions: readonly Position[] }) {
  const sources = priceSources(positions);
  const outOfDate = sources.outOfDate;
  const rows: [string, string][] = [
    ["AMFI NAV", sources.amfi ? formatDate(sources.amfi) : DASH],
    ["Market quotes", sources.market ? formatDate(sources.market) : DASH],
  ];
  return (
    <Card pad title="Price freshness" sub="Prices never update silently">
      <dl className="flex flex-col gap-1.5 text-[13px]">
        {rows.map(([label, value]) => (
          <div key={label} className="flex justify-between gap-3">
            <dt className="text-ink-2">{label}</dt>
            <dd className="num text-ink">{value}</dd>
          </div>
        ))}
        <div className="flex justify-between gap-3">
          <dt className="text-ink-2">Out of date</dt>
          <dd className={outOfDate.length > 0 ? "text-warning" : "text-ink"}>{outOfDate.length > 0 ? outOfDate.length : "None"}</dd>
        </div>
        {outOfDate.length > 0 && (
          <dd className="truncate text-[12px] text-muted">
            {outOfDate
              .slice(0, 3)
              .map((position) => shortFundName(position.instrument.name))
              .join(", ")}
          </dd>
        )}
      </dl>
    </Card>
  );
}
