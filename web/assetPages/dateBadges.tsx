import type { ReactNode } from "react";
import { daysBetween, formatDate } from "../format";
import { Badge } from "../ui";
import type { TableColumn } from "./HoldingsTable";
import { formatTimeLeft } from "./timeLeft";

/** An open holding's date within 30 days carries "today" or the time left. */
function dueSoonBadge(closed: boolean, date: string | null, today: string): ReactNode {
  if (closed || !date) return null;
  const days = daysBetween(today, date);
  if (days < 0 || days > 30) return null;
  return (
    <Badge tone="solid" className="ml-1.5">
      {days === 0 ? "today" : formatTimeLeft(days)}
    </Badge>
  );
}

/** The date a figure was taken, asking for an update once it has gone stale. */
export function staleDateCell(date: string | null, stale: boolean): ReactNode {
  return (
    <span className="whitespace-nowrap">
      {formatDate(date)}
      {stale && (
        <Badge tone="outline" className="ml-1.5">
          update
        </Badge>
      )}
    </span>
  );
}

/** A right-aligned date column, undated rows last; given today, an open row due soon carries a badge. */
export function dateColumn<Row extends { closed: boolean }>(
  key: string,
  label: string,
  of: (row: Row) => string | null,
  dueSoonFrom: string | null = null,
): TableColumn<Row> {
  return {
    key,
    label,
    r: true,
    sort: (row) => of(row) || "9999",
    render: (row) => (
      <span className="whitespace-nowrap">
        {formatDate(of(row))}
        {dueSoonFrom && dueSoonBadge(row.closed, of(row), dueSoonFrom)}
      </span>
    ),
  };
}
