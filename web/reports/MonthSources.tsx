import { useState } from "react";
import type { MonthRecord } from "../dashboard";
import type { MonthChange, Track } from "../finance";
import { DASH, formatMoneyShort, formatPct } from "../format";
import { Card, Delta, joinClasses, ScrollBox, Select } from "../ui";
import { visibleAmount } from "./growthReport";
import { changeText } from "./monthChart";
import { longMonth, shortMonthYear } from "./monthNames";
import { classTiles, type ClassTile, historyWarning, monthMovers, newMoneyBox } from "./monthSources";
import { shortName } from "./yearDetail";

export type MonthSourcesProps = {
  rows: readonly MonthChange[];
  row: MonthChange;
  month: MonthRecord | undefined;
  tracks: readonly Track[];
  hasIncome: boolean;
  historyFailed: readonly string[];
  onSelect: (key: string) => void;
  onAddIncome: () => void;
};

const signedPct = (ret: number) => `${ret >= 0 ? "+" : ""}${formatPct(ret)}`;

/** "Where <Month>'s change came from": each class's earnings as tiles, the new money, and the biggest movers. */
export function MonthSources({ rows, row, month, tracks, hasIncome, historyFailed, onSelect, onAddIncome }: MonthSourcesProps) {
  const [open, setOpen] = useState<string | null>(null);
  const soFar = row.partial ? " so far" : "";
  const tiles = classTiles(tracks, row);
  const opened = tiles.find((tile) => tile.key === open);
  const warning = historyWarning(row, historyFailed);
  const movers = monthMovers(tracks, row);
  const box = month ? newMoneyBox(row, month, hasIncome) : null;
  const large = tiles.filter((tile) => tile.large);
  const small = tiles.filter((tile) => !tile.large);

  return (
    <Card
      title={`Where ${longMonth(row.key)}${soFar}'s change came from`}
      sub="Tiles are sized by what each asset class earned. Pick a bar, a month card or a month here to switch."
      right={
        <Select aria-label="Month" value={row.key} onChange={(event) => onSelect(event.target.value)}>
          {[...rows].reverse().map((entry) => (
            <option key={entry.key} value={entry.key}>
              {shortMonthYear(entry.key)} · {changeText(entry.change)}
            </option>
          ))}
        </Select>
      }
    >
      {warning && (
        <p role="note" className="border-b border-line bg-warning-soft px-4 py-2 text-[12.5px] text-warning">
          {warning}
        </p>
      )}
      <div className="grid gap-5 p-4 xl:grid-cols-[minmax(0,1.6fr)_minmax(0,1fr)]">
        <div className="min-w-0 space-y-3">
          <div className="text-[13px] text-ink-2">
            Investments earned ·{" "}
            <Delta value={visibleAmount(row.earned)} className="font-semibold">
              {formatMoneyShort(Math.abs(row.earned))}
            </Delta>
            {row.ret != null && <span className="text-muted"> · {signedPct(row.ret)} for the month</span>}
          </div>
          {tiles.length === 0 ? (
            <p className="text-[13px] text-muted">{tracks.some((track) => track.value(row.b) > 0) ? "No investment moved this month." : "Nothing held this month."}</p>
          ) : (
            <div className="space-y-2">
              {[large, small].map(
                (group, i) =>
                  group.length > 0 && (
                    <div key={i} className="flex flex-wrap gap-2">
                      {group.map((tile) => (
                        <ClassTileButton key={tile.key} tile={tile} open={open === tile.key} onToggle={() => setOpen(open === tile.key ? null : tile.key)} />
                      ))}
                    </div>
                  ),
              )}
            </div>
          )}
          {opened && <TileHoldings tile={opened} stale={row.stale} />}
          <p className="text-[12px] text-muted">
            Market moves, interest and dividends. Open a tile to see its holdings. Both ends of a month are priced from month-end history; this month
            ends at today's price. est. means valued, not priced.
          </p>
        </div>
        <div className="min-w-0 space-y-4">
          <div className="rounded-lg border border-line p-3 text-[13px]">
            <div className="flex items-baseline justify-between gap-3 font-semibold text-ink">
              <span>New money added</span>
              <span className="num">{formatMoneyShort(row.newMoney)}</span>
            </div>
            <div className="mt-2 flex items-baseline justify-between gap-3 text-ink-2">
              <span>From income</span>
              <span className="num">{formatMoneyShort(row.fromIncome)}</span>
            </div>
            <p className="text-[12px] text-muted">
              {box?.fromIncome ?? (
                <button type="button" className="text-primary hover:underline" onClick={onAddIncome}>
                  No income recorded. Add it on Cash flow to split this.
                </button>
              )}
            </p>
            <div className="mt-2 flex items-baseline justify-between gap-3 text-ink-2">
              <span>Not from income</span>
              <span className="num">{formatMoneyShort(row.notFromIncome)}</span>
            </div>
            {box && (box.lumps.length > 0 || box.takenOut) && (
              <ul className="text-[12px] text-muted">
                {box.lumps.map((lump) => (
                  <li key={lump}>{lump}</li>
                ))}
                {box.takenOut && <li>{box.takenOut}</li>}
              </ul>
            )}
            <div className="mt-2 flex items-baseline justify-between gap-3 border-t border-line pt-2 text-ink-2">
              <span>Borrowed · not counted</span>
              <span className="num">{box?.borrowed != null ? formatMoneyShort(box.borrowed) : DASH}</span>
            </div>
            {box && box.loanNames.length > 0 && <p className="text-[12px] text-muted">{box.loanNames.join(", ")}</p>}
          </div>
          <div>
            <div className="label-caps mb-1.5">Biggest movers</div>
            {movers.length === 0 ? (
              <p className="text-[12.5px] text-muted">No moves yet.</p>
            ) : (
              <ul className="space-y-1.5 text-[12.5px]">
                {movers.map((figures) => (
                  <li key={figures.track.key} className="flex items-center gap-2">
                    <span className="min-w-0 flex-1 truncate text-ink" title={figures.track.label}>
                      {shortName(figures.track.label)}
                    </span>
                    <Delta value={visibleAmount(figures.growth)} className="num shrink-0 whitespace-nowrap">
                      {formatMoneyShort(Math.abs(figures.growth))}
                    </Delta>
                  </li>
                ))}
              </ul>
            )}
          </div>
        </div>
      </div>
    </Card>
  );
}

function ClassTileButton({ tile, open, onToggle }: { tile: ClassTile; open: boolean; onToggle: () => void }) {
  return (
    <button
      type="button"
      aria-expanded={open}
      onClick={onToggle}
      style={{ flexGrow: tile.weight, flexBasis: 0 }}
      className={joinClasses(
        "min-w-0 rounded-lg border px-3 text-left transition-colors hover:bg-soft",
        tile.large ? "min-w-[190px] py-2.5" : "min-w-[130px] py-1.5",
        open ? "border-ink" : "border-line",
        tile.growth < 0 ? "bg-loss-soft" : "bg-soft",
      )}
    >
      <div className="truncate text-[12.5px] font-medium text-ink" title={tile.label}>
        {tile.label}
      </div>
      <div className="num truncate text-[12px]">
        <Delta value={visibleAmount(tile.growth)}>{formatMoneyShort(Math.abs(tile.growth))}</Delta>
        {tile.ret != null && (
          <span className="text-muted">
            {" "}
            · {signedPct(tile.ret)}
            {tile.estimated ? " est." : ""}
          </span>
        )}
      </div>
      {tile.large && (
        <div className="num truncate text-[11.5px] text-muted">
          Start {formatMoneyShort(tile.start)}
          {tile.share != null && ` · ${formatPct(tile.share, 0)} of growth`}
        </div>
      )}
    </button>
  );
}

function TileHoldings({ tile, stale }: { tile: ClassTile; stale: readonly string[] }) {
  return (
    <ScrollBox label={`${tile.label} holdings`} className="rounded-lg border border-line">
      <table className="ledger">
        <thead>
          <tr>
            <th>{tile.label}</th>
            <th className="r">Start</th>
            <th className="r">Put in</th>
            <th className="r">Earned</th>
            <th className="r">Return</th>
          </tr>
        </thead>
        <tbody>
          {tile.tracks.map((figures) => (
            <tr key={figures.track.key}>
              <td className="text-ink">
                {shortName(figures.track.label)}
                {stale.includes(figures.track.label) && <span className="ml-2 text-[11px] text-warning">month-end price missing</span>}
              </td>
              <td className="r">{formatMoneyShort(figures.start)}</td>
              <td className="r">{formatMoneyShort(figures.netIn)}</td>
              <td className="r">
                <Delta value={visibleAmount(figures.growth)}>{formatMoneyShort(Math.abs(figures.growth))}</Delta>
              </td>
              <td className="r">
                {figures.ret == null ? DASH : signedPct(figures.ret)}
                {figures.ret != null && figures.track.estimated ? " est." : ""}
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </ScrollBox>
  );
}
