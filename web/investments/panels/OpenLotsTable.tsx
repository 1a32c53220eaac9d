import type { UnrealisedGainRow } from "../../finance";
import { formatDate, formatMoney, formatUnits } from "../../shell/format";
import { Badge, Delta } from "../../ui";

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
      Short{row.longOn && <span className="text-muted"> · from {formatDate(row.longOn)}</span>}
    </span>
  );
}

/** The holding's open lots as if sold today, oldest first. */
export function OpenLotsTable({ rows }: { rows: UnrealisedGainRow[] }) {
  const taxedColumn = rows.some((row) => row.fmvMissing || Math.round(row.adjCost) !== Math.round(row.cost));
  return (
    <div className="overflow-x-auto">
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
          {rows.map((row, i) => (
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
              <td className="whitespace-nowrap">
                <Term row={row} />
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
