import { gainHeadLabels, type GainRow } from "../../finance";
import { formatDate, formatMoney, formatUnits } from "../../format";
import { Badge, Delta, ScrollBox } from "../../ui";
import { foldsByFy, groupByFy } from "../fyGroups";
import { ExpandAllYears, FyGroupRows } from "../FyGroupRows";
import { useYearExpansion } from "../useYearExpansion";
import { headBadges, rateText } from "./gainsText";
import { BuyDate, TaxedCost } from "./OpenLotsTable";

/** The holding's sales lot by lot, newest year and sale first, with their tax heads. */
export function SalesTable({ rows, slab }: { rows: GainRow[]; slab: number }) {
  const newestFirst = [...rows].sort((a, b) => (a.sellDate < b.sellDate ? 1 : a.sellDate > b.sellDate ? -1 : 0));
  const groups = groupByFy(newestFirst, (row) => row.sellDate);
  const folds = foldsByFy(rows.length, groups.length);
  const years = useYearExpansion(
    groups.map((group) => group.fy),
    !folds,
  );
  if (rows.length === 0) return <p className="px-4 py-4 text-[13px] text-muted">No sales yet.</p>;

  const line = (row: GainRow, i: number) => (
    <tr key={`${row.sellDate}-${row.buyDate}-${i}`}>
      <td className="whitespace-nowrap">{formatDate(row.sellDate)}</td>
      <td>
        <BuyDate date={row.buyDate} unknownDate={row.unknownDate} />
      </td>
      <td className="r">{formatUnits(row.units)}</td>
      <td className="r">{Math.round(row.adjCost) === Math.round(row.cost) ? formatMoney(row.adjCost) : <TaxedCost row={row} />}</td>
      <td className="r">{formatMoney(row.proceeds)}</td>
      <td className="r">
        <Delta value={row.gain}>{formatMoney(row.gain)}</Delta>
      </td>
      <td className="whitespace-nowrap">
        <span title={gainHeadLabels[row.head]}>
          <Badge tone={row.term === "long" ? "soft" : "outline"}>{headBadges[row.head]}</Badge>
        </span>{" "}
        <span className="text-muted">{rateText(row.rate, slab)}</span>
      </td>
    </tr>
  );
  const sum = (yearRows: GainRow[], pick: (row: GainRow) => number) => yearRows.reduce((total, row) => total + pick(row), 0);

  return (
    <div>
      {folds && (
        <div className="flex justify-end px-4 pt-2">
          <ExpandAllYears all={years.all} setAll={years.setAll} years={groups.length} />
        </div>
      )}
      <ScrollBox label="Sales">
        <table className="ledger">
          <thead>
            <tr>
              <th>Sold</th>
              <th>Bought</th>
              <th className="r">Units</th>
              <th className="r">Taxed on cost</th>
              <th className="r">Sale value</th>
              <th className="r">Gain</th>
              <th>Head</th>
            </tr>
          </thead>
          <tbody>
            <FyGroupRows
              groups={groups}
              isOpen={years.isOpen}
              toggle={years.toggle}
              noun={["sale", "sales"]}
              row={(row) => line(row, newestFirst.indexOf(row))}
              summary={(yearRows) => (
                <>
                  <td />
                  <td className="r">{formatUnits(sum(yearRows, (row) => row.units))}</td>
                  <td className="r">{formatMoney(sum(yearRows, (row) => row.adjCost))}</td>
                  <td className="r">{formatMoney(sum(yearRows, (row) => row.proceeds))}</td>
                  <td className="r">
                    <Delta value={sum(yearRows, (row) => row.gain)}>{formatMoney(sum(yearRows, (row) => row.gain))}</Delta>
                  </td>
                  <td />
                </>
              )}
            />
          </tbody>
        </table>
      </ScrollBox>
    </div>
  );
}
