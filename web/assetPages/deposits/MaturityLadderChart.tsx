import type { MaturityLadder } from "../../finance";
import { formatMoney, formatMoneyShort, formatMonth } from "../../format";
import { joinClasses } from "../../ui";
import { ladderAxisLabels, ladderBarHeights, ladderMonthLabel } from "./maturityLadderModel";

export type MaturityLadderChartProps = {
  ladder: MaturityLadder;
  /** "YYYY-MM" or "". */
  selected: string;
  onMonth: (month: string) => void;
  title?: string;
};

/** What comes back month by month over two years; pressing a month filters the deposit tables to it. */
export function MaturityLadderChart({ ladder, selected, onMonth, title }: MaturityLadderChartProps) {
  const heights = ladderBarHeights(ladder.months);
  const labels = ladderAxisLabels(ladder.months.map((month) => month.key));
  return (
    <div>
      <div className="mb-2 flex items-baseline justify-between gap-4 text-[12px] text-muted">
        <span className="font-medium text-ink-2">{title}</span>
        <span>
          {ladder.later.count > 0 && `+ ${ladder.later.count} later (${formatMoneyShort(ladder.later.amount)}) · `}
          Click a month to filter
        </span>
      </div>
      <div className="grid h-36 grid-cols-[repeat(24,minmax(0,1fr))] items-end gap-1">
        {ladder.months.map((month, i) => {
          const label = ladderMonthLabel(formatMonth(month.key), month.count, formatMoney(month.amount));
          if (month.count === 0) {
            return (
              <span key={month.key} title={label} className="h-[2px] rounded-sm bg-sunken">
                <span className="sr-only">{label}</span>
              </span>
            );
          }
          const isSelected = month.key === selected;
          return (
            <button
              key={month.key}
              type="button"
              title={label}
              aria-label={label}
              aria-pressed={isSelected}
              onClick={() => onMonth(isSelected ? "" : month.key)}
              className="group relative flex h-full cursor-pointer flex-col justify-end"
            >
              <span
                className={joinClasses(
                  "num pointer-events-none absolute inset-x-[-12px] text-center text-[10.5px] whitespace-nowrap text-ink-2 opacity-0 group-hover:opacity-100 group-focus-visible:opacity-100",
                  isSelected && "opacity-100",
                )}
                style={{ bottom: `calc(${heights[i]}% + 2px)` }}
              >
                {formatMoneyShort(month.amount)}
              </span>
              <span
                className={joinClasses("block w-full rounded-t-sm", isSelected ? "bg-ink" : i < 3 ? "bg-primary" : "bg-primary/45 group-hover:bg-primary/70")}
                style={{ height: `${heights[i]}%` }}
              />
            </button>
          );
        })}
      </div>
      <div className="mt-1 grid grid-cols-[repeat(24,minmax(0,1fr))] gap-1 border-t border-line pt-1 text-[10.5px] text-muted" aria-hidden="true">
        {labels.map((label, i) => (
          <span key={i} className="overflow-visible whitespace-nowrap">
            {label}
          </span>
        ))}
      </div>
    </div>
  );
}
