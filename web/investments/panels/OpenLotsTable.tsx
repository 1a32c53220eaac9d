import type { UnrealisedGainRow } from "../../finance";
import { formatDate, formatMoney, formatUnits } from "../../format";
import { Badge, Delta, ScrollBox } from "../../ui";
import { foldsByFy, groupByFy } from "../fyGroups";
import { ExpandAllYears, FyGroupRows } from "../FyGroupRows";
import { useYearExpansion } from "../useYearExpansion";
import { termSummary } from "./gainsText";

/** The lot's taxed cost: "FMV needed", "same", or the cost with why it differs. */
export function TaxedCost({ row }: { row: Pick<UnrealisedGainRow, "fmvMissing" | "adjCost" | "cost" | "grandfathered" | "indexed"> }) {
  if (row.fmvMissing) return <span className="text-loss">FMV needed</span>;
  if (Math.round(row.adjCost) === Math.round(row.cost)) return <span className="text-muted">same</span>;
  return (
    <span className="inline-flex items-center gap-1.5">
      {formatMoney(row.adjCost)}
      {row.grandfathered && (
        <span title="Grandfathered: 31 Jan 2018 value">
          <Badge tone="outline">2018 FMV</Badge>
        </span>
      )}
      {row.indexed && (
        <span title="Indexed cost">
          <Badge tone="outline">indexed</Badge>
        </span>
      )}
    </span>
  );
}

export function BuyDate({ date, unknownDate }: { date: string; unknownDate: boolean }) {
  return (
    <span className="whitespace-nowrap" title={unknownDate ? "Opening balance from a statement; the real buy date may be earlier" : undefined}>
      {formatDate(date)}
      {unknownDate && " *"}
    </span>
  );
}

function Term({ row }: { row: UnrealisedGainRow }) {
  if (row.head === "slab") return <>Slab rate</>;
  if (row.term === "long") return <>Long</>;
  return (
    <span title="Turns long-term on this date">
      Short{row.longOn && <span className="whitespace-nowrap text-muted"> · from {formatDate(row.longOn)}</span>}
    </span>
  );
}

const sum = (rows: UnrealisedGainRow[], pick: (row: UnrealisedGainRow) => number) => rows.reduce((total, row) => total + pick(row), 0);

/** The holding's open lots as if sold today, oldest first; many lots over several years fold by the year they were bought. */
export function OpenLotsTable({ rows }: { rows: UnrealisedGainRow[] }) {
  const taxedColumn = rows.some((row) => row.fmvMissing || Math.round(row.adjCost) !== Math.round(row.cost));
  const groups = groupByFy(rows, (row) => row.buyDate);
  const folds = foldsByFy(rows.length, groups.length);
  const years = useYearExpansion(groups.map((group) => group.fy));
  const line = (row: UnrealisedGainRow, i: number) => (
    <tr key={`${row.buyDate}-${i}`}>
      <td>
        <BuyDate date={row.buyDate} unknownDate={row.unknownDate} />
      </td>
      <td className="r">{formatUnits(row.units)}</td>
      <td className="r">{formatMoney(row.cost)}</td>
      {taxedColumn && (
        <td className="r">
          <TaxedCost row={row} />
        </td>
      )}
      <td className="r">{formatMoney(row.proceeds)}</td>
      <td className="r">
        <Delta value={row.gain}>{formatMoney(row.gain)}</Delta>
      </td>
      {/* The date may go under the term: kept on one line, the column ran out of the half-width panel. */}
      <td className="leading-tight">
        <Term row={row} />
      </td>
    </tr>
  );
  return (
    <div>
      {folds && (
        <div className="flex flex-wrap items-center justify-between gap-2 px-4 pt-1 pb-2 text-[12px] text-muted">
          <span>
            {rows.length} lots bought over {groups.length} years. Pick a year to see its lots.
          </span>
          <ExpandAllYears all={years.all} setAll={years.setAll} years={groups.length} />
        </div>
      )}
      <ScrollBox label="Open lots">
        <table className="ledger">
          <thead>
            <tr>
              <th>Bought</th>
              <th className="r">Units</th>
              <th className="r">Cost</th>
              {taxedColumn && <th className="r">Taxed on cost</th>}
              <th className="r">Value</th>
              <th className="r">Gain</th>
              <th>Term</th>
            </tr>
          </thead>
          <tbody>
            {folds ? (
              <FyGroupRows
                groups={groups}
                isOpen={years.isOpen}
                toggle={years.toggle}
                noun={["lot", "lots"]}
                row={(row) => line(row, rows.indexOf(row))}
                summary={(yearRows) => {
                  const cost = sum(yearRows, (row) => row.cost);
                  const taxed = sum(yearRows, (row) => row.adjCost);
                  const gain = sum(yearRows, (row) => row.gain);
                  return (
                    <>
                      <td className="r">{formatUnits(sum(yearRows, (row) => row.units))}</td>
                      <td className="r">{formatMoney(cost)}</td>
                      {taxedColumn && <td className="r">{Math.round(taxed) === Math.round(cost) ? "same" : formatMoney(taxed)}</td>}
                      <td className="r">{formatMoney(sum(yearRows, (row) => row.proceeds))}</td>
                      <td className="r">
                        <Delta value={gain}>{formatMoney(gain)}</Delta>
                      </td>
                      <td className="font-normal">{termSummary(yearRows)}</td>
                    </>
                  );
                }}
              />
            ) : (
              rows.map(line)
            )}
          </tbody>
        </table>
      </ScrollBox>
    </div>
  );
}
