import { formatMoneyShort } from "../format";
import { categoryColor } from "./chartColors";
import { percentDots } from "./percentDots";
import { Swatch } from "./Swatch";
import { wholePercent } from "./wholePercent";

export type AllocationItem = { key: string; label: string; value: number; pct?: number };

export type AllocationDotsProps = { items: readonly AllocationItem[]; onPick?: (key: string) => void };

const listed = 4;

/** The allocation as a hundred dots, one per percent, with the largest classes listed beside it. */
export function AllocationDots({ items, onPick }: AllocationDotsProps) {
  const held = items.filter((item) => Number.isFinite(item.value) && item.value > 0).sort((a, b) => b.value - a.value);
  if (held.length === 0) return null;
  const total = held.reduce((sum, item) => sum + item.value, 0);
  const dots = percentDots(held).flatMap(({ item, dots: count }) => Array.from({ length: count }, () => item.key));
  const name = `Allocation, one dot per 1% of assets: ${held.map((item) => `${item.label} ${wholePercent(item.value, total)}`).join(", ")}`;
  const first = held.slice(0, listed);
  const rest = held.slice(listed);
  const restTotal = rest.reduce((sum, item) => sum + item.value, 0);

  return (
    <div className="flex flex-wrap items-start gap-x-8 gap-y-4">
      <div>
        <div role="img" aria-label={name} className="grid w-max grid-cols-[repeat(10,11px)] gap-[3px]">
          {dots.map((key, i) => (
            <span key={i} className="size-[11px] rounded-full" style={{ background: categoryColor(key) }} />
          ))}
        </div>
        <div className="num mt-2 text-[11.5px] text-muted">1 dot = 1% · {formatMoneyShort(total / 100)}</div>
      </div>
      <ul className="m-0 flex min-w-[220px] flex-1 list-none flex-col gap-0.5 p-0">
        {first.map((item) => (
          <li key={item.key}>
            <button
              type="button"
              disabled={!onPick}
              onClick={() => onPick?.(item.key)}
              className="flex w-full items-center gap-2 rounded-md px-2 py-1 text-left text-[13px] enabled:cursor-pointer enabled:hover:bg-soft disabled:cursor-default"
            >
              <Swatch color={categoryColor(item.key)} />
              <span className="min-w-0 flex-1 truncate text-ink">{item.label}</span>
              <span className="num text-ink-2">{formatMoneyShort(item.value)}</span>
              <span className="num w-10 text-right text-muted">{wholePercent(item.value, total)}</span>
            </button>
          </li>
        ))}
        {rest.length > 0 && (
          <li
            className="flex items-center gap-2 px-2 py-1 text-[13px]"
            title={rest.map((item) => `${item.label}: ${formatMoneyShort(item.value)}`).join("\n")}
          >
            <Swatch color={categoryColor(rest[0].key)} />
            <span className="min-w-0 flex-1 truncate text-muted">+{rest.length} more</span>
            <span className="num text-ink-2">{formatMoneyShort(restTotal)}</span>
            <span className="num w-10 text-right text-muted">{wholePercent(restTotal, total)}</span>
          </li>
        )}
      </ul>
    </div>
  );
}
