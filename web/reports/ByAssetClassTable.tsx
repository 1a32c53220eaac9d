import { Fragment, useState } from "react";
import type { Track, YearGrowthWithLoans } from "../finance";
import type { Member } from "../data";
import { DASH, formatMoneyShort, formatPct, formatSignedMoney } from "../format";
import { Avatar, Delta, FoldButton, ScrollBox } from "../ui";
import { YearlyReturn } from "../ui/YearlyReturn";
import { HALF_RUPEE } from "./growthReport";
import { biggestMovers, classRows, memberRows, shortName } from "./yearDetail";

export type ByAssetClassTableProps = {
  row: YearGrowthWithLoans;
  tracks: readonly Track[];
  loans: boolean;
  /** The whole family's members, or empty when one member is in view. */
  members: readonly Member[];
};

/** One year taken apart: by asset class (and loans), by member, and the holdings that moved most. */
export function ByAssetClassTable({ row, tracks, loans, members }: ByAssetClassTableProps) {
  const [open, setOpen] = useState<string | null>(null);
  const classes = classRows(tracks, row);
  const biggestGrowth = Math.max(1, ...classes.map((entry) => Math.abs(entry.growth)));
  const people = memberRows(tracks, members, row);
  const movers = biggestMovers(tracks, row);
  const loanFigures = loans && [row.owedStart, row.owedEnd, row.borrowed, row.repaid, row.interestAdded].some((amount) => Math.abs(amount) >= HALF_RUPEE);

  return (
    <div className="space-y-4">
      <ScrollBox label="By asset class" className="rounded-lg border border-line">
        <table className="ledger">
          <thead>
            <tr>
              <th>By asset class · {row.label}</th>
              <th className="r">Start</th>
              <th className="r">New money</th>
              <th>Growth</th>
              <th className="r">Return</th>
              <th className="r">End</th>
            </tr>
          </thead>
          <tbody>
            {classes.map((entry) => (
              <Fragment key={entry.key}>
                <tr className="row" onClick={() => setOpen(open === entry.key ? null : entry.key)}>
                  <td className="font-medium text-ink">
                    <FoldButton open={open === entry.key} onToggle={() => setOpen(open === entry.key ? null : entry.key)}>
                      {entry.label}
                    </FoldButton>
                  </td>
                  <td className="r">{formatMoneyShort(entry.start)}</td>
                  <td className="r">{formatSignedMoney(entry.netIn)}</td>
                  <td>
                    <span className="inline-flex items-center gap-2 whitespace-nowrap">
                      <span className="inline-block h-2 w-16 rounded-full bg-sunken">
                        <span
                          className="block h-2 rounded-full"
                          style={{ width: `${(Math.abs(entry.growth) / biggestGrowth) * 100}%`, background: entry.growth < 0 ? "var(--loss)" : "var(--primary)" }}
                        />
                      </span>
                      <Delta value={entry.growth}>{formatMoneyShort(Math.abs(entry.growth))}</Delta>
                    </span>
                  </td>
                  <td className="r">
                    {entry.ret == null ? DASH : <Delta value={entry.ret}>{formatPct(Math.abs(entry.ret))}</Delta>}
                    {entry.annualised != null && (
                      <div className="text-[11px] text-muted" title="At this pace for a full year">
                        <YearlyReturn rate={entry.annualised} />
                      </div>
                    )}
                  </td>
                  <td className="r">{formatMoneyShort(entry.end)}</td>
                </tr>
                {open === entry.key &&
                  entry.tracks.map((figures) => (
                    <tr key={figures.track.key} className="text-[12.5px]">
                      <td className="pl-7 text-ink-2">
                        {figures.track.label}
                        {figures.track.estimated && (
                          <span
                            className="ml-2 text-[11px] text-warning"
                            title="No month-end prices for this one: its past value runs straight between your trade prices"
                          >
                            price history missing
                          </span>
                        )}
                      </td>
                      <td className="r">{formatMoneyShort(figures.start)}</td>
                      <td className="r">{formatSignedMoney(figures.netIn)}</td>
                      <td className="whitespace-nowrap">
                        <Delta value={figures.growth}>{formatMoneyShort(Math.abs(figures.growth))}</Delta>
                      </td>
                      <td className="r">{figures.ret == null ? DASH : formatPct(figures.ret)}</td>
                      <td className="r">{formatMoneyShort(figures.end)}</td>
                    </tr>
                  ))}
              </Fragment>
            ))}
            {loanFigures && (
              <tr>
                <td className="font-medium text-ink">Loans</td>
                <td className="r">{formatMoneyShort(-row.owedStart)}</td>
                <td className="r">
                  {formatSignedMoney(row.repaid - row.borrowed)}
                  {row.repaid > HALF_RUPEE && <div className="text-[11px] text-muted">{formatMoneyShort(row.repaid)} repaid</div>}
                  {row.borrowed > HALF_RUPEE && <div className="text-[11px] text-muted">{formatMoneyShort(row.borrowed)} borrowed</div>}
                </td>
                <td>
                  {row.interestAdded > HALF_RUPEE && (
                    <>
                      <Delta value={-row.interestAdded}>{formatMoneyShort(row.interestAdded)}</Delta>
                      <div className="text-[11px] text-muted">interest added</div>
                    </>
                  )}
                </td>
                <td className="r">{DASH}</td>
                <td className="r">{formatMoneyShort(-row.owedEnd)}</td>
              </tr>
            )}
            {loanFigures && (
              <tr className="total">
                <td>Net worth</td>
                <td className="r">{formatMoneyShort(row.nwStart)}</td>
                <td className="r">{formatSignedMoney(row.saved)}</td>
                <td>
                  <Delta value={row.growth}>{formatMoneyShort(Math.abs(row.growth))}</Delta>
                </td>
                <td className="r">{row.ret == null ? DASH : formatPct(row.ret)}</td>
                <td className="r">{formatMoneyShort(row.nwEnd)}</td>
              </tr>
            )}
          </tbody>
        </table>
      </ScrollBox>
      <div className="grid gap-x-8 gap-y-4 md:grid-cols-2">
        {people.length > 1 && (
          <div>
            <div className="label-caps mb-1.5">By member</div>
            <ul className="space-y-1.5 text-[12.5px]">
              {people.map(({ member, netIn, growth }) => (
                <li key={member.id} className="flex items-center gap-2">
                  <Avatar name={member.name} color={member.color ?? undefined} size={20} />
                  <span className="min-w-0 flex-1 truncate text-ink">{member.name}</span>
                  <span className="num shrink-0 whitespace-nowrap text-ink-2">
                    {formatSignedMoney(netIn)}
                    {netIn < 0 ? " taken out" : " in"}
                  </span>
                  <Delta value={growth} className="shrink-0 whitespace-nowrap">
                    {formatMoneyShort(Math.abs(growth))}
                  </Delta>
                </li>
              ))}
            </ul>
          </div>
        )}
        {movers.length > 0 && (
          <div>
            <div className="label-caps mb-1.5">Biggest movers</div>
            <ul className="space-y-1.5 text-[12.5px]">
              {movers.map((figures) => (
                <li key={figures.track.key} className="flex items-center gap-2">
                  <span className="min-w-0 flex-1 truncate text-ink" title={figures.track.label}>
                    {shortName(figures.track.label)}
                  </span>
                  <Delta value={figures.growth} className="shrink-0 whitespace-nowrap">
                    {formatMoneyShort(Math.abs(figures.growth))}
                  </Delta>
                </li>
              ))}
            </ul>
          </div>
        )}
      </div>
    </div>
  );
}
