import type { MonthChange } from "../finance";
import { DASH, formatMoneyShort, formatSignedMoney, MONTH_ABBR } from "../format";
import { Badge, Card, Delta, joinClasses } from "../ui";
import { HALF_RUPEE, visibleAmount } from "./growthReport";
import { shortMonthYear } from "./monthNames";
import { ThreePartBar } from "./ThreePartBar";
import { yearChange } from "./yearSoFar";

export type MonthCardsProps = {
  rows: readonly MonthChange[];
  yearLabel: string;
  /** The year has months still to come. */
  running: boolean;
  selected: string | undefined;
  onSelect: (key: string) => void;
};

const part = (amount: number) => (Math.abs(amount) < HALF_RUPEE ? DASH : formatSignedMoney(amount));

/** "The months": a card per month of the year, the year's totals of the three parts above them. */
export function MonthCards({ rows, yearLabel, running, selected, onSelect }: MonthCardsProps) {
  const year = yearChange(rows);
  return (
    <Card
      title={`The months · ${yearLabel}`}
      sub="Pick a month to show it in the block above"
      right={
        year && (
          <Badge>
            {yearLabel}
            {running ? " to date" : ""}: {formatMoneyShort(year.nwStart)} → {formatMoneyShort(year.nwEnd)} · {formatSignedMoney(year.change)}
          </Badge>
        )
      }
    >
      {year && (
        <div className="num flex flex-wrap gap-x-5 gap-y-1 border-b border-line px-4 py-2.5 text-[12.5px] text-ink-2">
          <span>Investments earned {formatSignedMoney(year.earned)}</span>
          <span>From income {formatSignedMoney(year.fromIncome)}</span>
          <span>Not from income {formatSignedMoney(year.notFromIncome)}</span>
        </div>
      )}
      <div className="grid grid-cols-[repeat(auto-fill,minmax(170px,1fr))] gap-3 p-4">
        {rows.map((row) => {
          const isSelected = row.key === selected;
          return (
            <button
              key={row.key}
              type="button"
              aria-pressed={isSelected}
              onClick={() => onSelect(row.key)}
              className={joinClasses(
                "rounded-lg border p-3 text-left text-[12px] transition-colors hover:bg-soft",
                isSelected ? "border-ink bg-soft" : "border-line",
              )}
            >
              <div className="flex items-baseline justify-between gap-2">
                <span className="font-medium text-ink">{row.partial ? `${MONTH_ABBR[Number(row.key.slice(5, 7)) - 1]} · so far` : shortMonthYear(row.key)}</span>
                {isSelected && <span className="text-[11px] text-muted">shown above</span>}
              </div>
              <div className="num mt-1 text-[15px] font-semibold">
                <Delta value={visibleAmount(row.change)}>{formatMoneyShort(Math.abs(row.change))}</Delta>
              </div>
              <div className="num text-[11.5px] text-muted">
                {formatMoneyShort(row.nwStart)} → {formatMoneyShort(row.nwEnd)}
              </div>
              <dl className="num m-0 mt-2 space-y-0.5">
                {(
                  [
                    ["Earned", row.earned],
                    ["From income", row.fromIncome],
                    ["Not from income", row.notFromIncome],
                  ] as const
                ).map(([label, amount]) => (
                  <div key={label} className="flex justify-between gap-2">
                    <dt className="text-muted">{label}</dt>
                    <dd className="m-0 text-ink-2">{part(amount)}</dd>
                  </div>
                ))}
              </dl>
              <ThreePartBar figures={row} className="mt-2" />
            </button>
          );
        })}
      </div>
    </Card>
  );
}
