import { Fragment, useState } from "react";
import type { MoneyTotals } from "../dashboard";
import type { YearGrowthWithLoans } from "../finance";
import type { Member } from "../data";
import { DASH, formatMoneyShort, formatPct } from "../format";
import { Card, Delta, FoldButton, ScrollBox, tableParts } from "../ui";
import { YearlyReturn } from "../ui/YearlyReturn";
import { ByAssetClassTable } from "./ByAssetClassTable";
import type { GrowthReport } from "./growthReport";
import { IncomeSavedSplit } from "./IncomeSavedSplit";
import { RiseBar } from "./RiseBar";
import { type RiseScale, riseScale } from "./riseBar";
import { numbersSubtitle, savedNote, soFarTooltip, yearEndNote } from "./yearTexts";

export type GrowthYearsTableProps = {
  report: GrowthReport;
  members: readonly Member[];
  wholeFamily: boolean;
  incomeFor: (from: string, to: string) => MoneyTotals | null;
};

/** Years in a printed part of the table: with one year open, still less than a sheet. */
const PART_YEARS = 7;
// The columns' shares, the same in every part so that the parts line up as one table.
const COLUMN_WIDTHS = ["15%", "11%", "20%", "12%", "10%", "11%", "21%"];

/** "The numbers": each year newest first, opening into where its rise came from. */
export function GrowthYearsTable({ report, members, wholeFamily, incomeFor }: GrowthYearsTableProps) {
  const [open, setOpen] = useState<number | null>(null);
  const { rows, totals, loans, xirr } = report;
  const scale = riseScale(rows);
  const first = rows[0];
  const last = rows[rows.length - 1];
  const toggle = (year: number) => setOpen(open === year ? null : year);

  const parts = tableParts([...rows].reverse(), PART_YEARS);

  // On screen the parts read as one table (they share their columns' widths); on paper each part is kept
  // whole and shows the heading.
  return (
    <Card title="The numbers" sub={numbersSubtitle(loans, wholeFamily)}>
      <ScrollBox label="The numbers">
        {parts.map((part, partIndex) => (
          // Heads may wrap here, so that the notes under the saved amounts get the room.
          <table key={partIndex} className="ledger print-whole [&_th]:whitespace-normal">
            <colgroup>
              {COLUMN_WIDTHS.map((width, index) => (
                <col key={index} style={{ width }} />
              ))}
            </colgroup>
            <thead className={partIndex > 0 ? "print-part-head hidden" : undefined}>
              <tr>
                <th>Year</th>
                <th className="r">Net worth at start</th>
                <th className="r">You saved</th>
                <th className="r">Your money earned</th>
                <th className="r">Return</th>
                <th className="r">Net worth at end</th>
                <th>Rise</th>
              </tr>
            </thead>
            <tbody>
              {part.map((row) => (
                <Fragment key={row.year}>
                  <YearRow row={row} scale={scale} open={open === row.year} onToggle={() => toggle(row.year)} />
                  {open === row.year && (
                    <tr>
                      <td colSpan={7} className="bg-sunken/40 py-3">
                        <div className="space-y-3">
                          <IncomeSavedSplit row={row} incomeFor={incomeFor} />
                          <ByAssetClassTable row={row} tracks={report.assets} loans={loans} members={wholeFamily ? members : []} />
                        </div>
                      </td>
                    </tr>
                  )}
                </Fragment>
              ))}
              {partIndex === parts.length - 1 && (
                <tr className="total">
                  <td className="whitespace-nowrap">
                    {first.label} – {last.label}
                  </td>
                  <td className="r">{formatMoneyShort(first.nwStart)}</td>
                  <td className="r">{formatMoneyShort(totals.saved)}</td>
                  <td className="r">
                    <Delta value={totals.growth}>{formatMoneyShort(Math.abs(totals.growth))}</Delta>
                  </td>
                  <td className="r">
                    {xirr == null ? (
                      DASH
                    ) : (
                      <>
                        <YearlyReturn rate={xirr} /> · XIRR
                      </>
                    )}
                  </td>
                  <td className="r">{formatMoneyShort(last.nwEnd)}</td>
                  <td>
                    <RiseBar saved={totals.saved} growth={totals.growth} scale={riseScale([totals])} />
                  </td>
                </tr>
              )}
            </tbody>
          </table>
        ))}
      </ScrollBox>
    </Card>
  );
}

type YearRowProps = { row: YearGrowthWithLoans; scale: RiseScale; open: boolean; onToggle: () => void };

function YearRow({ row, scale, open, onToggle }: YearRowProps) {
  const endNote = yearEndNote(row);
  const note = savedNote(row);
  return (
    <tr className="yr" onClick={onToggle}>
      <td className="font-medium whitespace-nowrap text-ink">
        <FoldButton open={open} onToggle={onToggle}>
          {row.label}
        </FoldButton>
        {endNote && <div className="text-[11px] font-normal text-muted">{endNote}</div>}
      </td>
      <td className="r">{formatMoneyShort(row.nwStart)}</td>
      <td className="r">
        {formatMoneyShort(row.saved)}
        {/* The cell keeps its figure on one line; its note wraps so the rise bars keep their column, but
            keeps room for two lines at most: squeezed to the figure's width it made every year four lines tall. */}
        {note && <div className="ml-auto min-w-40 text-[11px] whitespace-normal text-muted">{note}</div>}
      </td>
      <td className="r">
        <Delta value={row.growth}>{formatMoneyShort(Math.abs(row.growth))}</Delta>
      </td>
      <td className="r">
        {row.ret == null ? DASH : <Delta value={row.ret}>{formatPct(Math.abs(row.ret))}</Delta>}
        {row.partial && (
          <div className="text-[11px] text-muted" title={soFarTooltip(row)}>
            so far
          </div>
        )}
      </td>
      <td className="r">{formatMoneyShort(row.nwEnd)}</td>
      <td>
        <RiseBar saved={row.saved} growth={row.growth} scale={scale} />
      </td>
    </tr>
  );
}

