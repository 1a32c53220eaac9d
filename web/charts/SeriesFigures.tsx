import { useState } from "react";
import { formatDate, formatMoney } from "../format";

export type SeriesFiguresProps = {
  /** The column of each figure after the date: "Value", "Money put in". */
  columns: readonly string[];
  rows: readonly { date: string; values: readonly number[] }[];
};

/**
 * A chart's points as a table, folded under its chart: where a chart is the
 * only place a series is shown, its figures can still be read (and heard)
 * one by one. A holding's history runs to thousands of days: the table is
 * drawn only while it is unfolded.
 */
export function SeriesFigures({ columns, rows }: SeriesFiguresProps) {
  const [open, setOpen] = useState(false);
  return (
    <details className="no-print mt-3 text-[13px]" onToggle={(event) => setOpen(event.currentTarget.open)}>
      <summary className="cursor-pointer text-ink-2">The figures as a table</summary>
      {open && (
        <table className="ledger mt-2">
          <thead>
            <tr>
              <th>Date</th>
              {columns.map((column) => (
                <th key={column} className="r">
                  {column}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {rows.map((row) => (
              <tr key={row.date}>
                <td>{formatDate(row.date)}</td>
                {row.values.map((value, i) => (
                  <td key={columns[i]} className="r">
                    {formatMoney(value)}
                  </td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </details>
  );
}
