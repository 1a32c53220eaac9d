import { indicatorRows, marketIndicatorsKey, marketStripHiddenKey, parseMarketIndicators, type IndicatorRow } from "../market";
import { DASH, formatDate, formatNumber, formatPct } from "../format";
import { Delta } from "../ui";

const signedPct = (value: number | null, digits: number) =>
  value === null ? DASH : `${value > 0 ? "+" : ""}${formatPct(value, digits)}`;

function IndicatorTile({ row }: { row: IndicatorRow }) {
  const { label, digits } = row.indicator;
  const tooltip = row.level !== null ? `${label} · close or last price on ${formatDate(row.date)}` : `${label} · couldn't be fetched`;
  return (
    <div title={tooltip} className="min-w-0 rounded-lg border border-border bg-surface px-3 py-2">
      {/* The day's change keeps its line beside the name, which gives way first in a narrow tile. */}
      <div className="flex items-baseline justify-between gap-x-2">
        <span className="min-w-0 truncate text-[12px] font-medium text-ink-2">{label}</span>
        <Delta value={row.dayPct} className="shrink-0 text-[12px] whitespace-nowrap">{signedPct(row.dayPct, 2)}</Delta>
      </div>
      <div className="num mt-0.5 text-[15px] font-semibold text-ink">{row.level === null ? DASH : formatNumber(row.level, digits)}</div>
      <div className="num mt-0.5 flex flex-wrap gap-x-3 text-[11.5px] text-muted">
        <span className="whitespace-nowrap">MTD {signedPct(row.mtdPct, 1)}</span>
        <span className="whitespace-nowrap">YTD {signedPct(row.ytdPct, 1)}</span>
      </div>
    </div>
  );
}

/** The market indicators; nothing when the user hid them or none were stored. */
export function MarketStrip({ settings }: { settings: Readonly<Record<string, string>> }) {
  if (settings[marketStripHiddenKey] === "1") return null;
  const stored = parseMarketIndicators(settings[marketIndicatorsKey]);
  if (!stored) return null;
  return (
    <section aria-label="Markets" className="grid grid-cols-5 gap-3">
      {indicatorRows(stored).map((row) => (
        <IndicatorTile key={row.indicator.symbol} row={row} />
      ))}
    </section>
  );
}
