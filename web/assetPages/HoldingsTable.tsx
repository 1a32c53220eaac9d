import { ChevronRight, X } from "lucide-react";
import { type KeyboardEvent, type ReactNode, useState } from "react";
import { CountToggle, InlineSelect } from "../charts";
import type { Member } from "../data";
import { formatMoney, formatMonth, today } from "../format";
import { Avatar, Button, Input, joinClasses, ScrollBox } from "../ui";
import { type AssetStatus, type FilterableRow, filterAssetRows, groupAssetRows, nextSort, type SortState } from "./filterAssetRows";
import { countText, holderChoices, holderName, isDueWithinMonth, type Noun, showsToolbar, statusOptions } from "./holdingsTableModel";

export type TableColumn<Row> = {
  key: string;
  label: ReactNode;
  /** Right-aligned. */
  r?: boolean;
  sort?: (row: Row) => number | string;
  render: (row: Row) => ReactNode;
  total?: (rows: Row[]) => ReactNode;
  /** Hidden on windows narrower than this many pixels. */
  hideBelow?: 1000 | 1100 | 1300 | 1400;
  className?: string;
};

export type TableRow = FilterableRow & { id: number; groups?: Record<string, string> };

export type HoldingsTableProps<Row extends TableRow> = {
  rows: readonly Row[];
  columns: readonly TableColumn<Row>[];
  members: readonly Member[];
  wholeFamily: boolean;
  noun: Noun;
  nameCell: (row: Row) => ReactNode;
  onOpen: (row: Row) => void;
  defaultSort?: SortState;
  groupOptions?: readonly { key: string; label: string }[];
  hasDue?: boolean;
  closedLabel?: string;
  /** The maturity-month filter, "YYYY-MM" or "". */
  month?: string;
  onMonth?: (month: string) => void;
};

// Literal class names, so that the stylesheet build finds them.
const hiddenBelow: Record<number, string> = {
  1000: "max-[1000px]:hidden",
  1100: "max-[1100px]:hidden",
  1300: "max-[1300px]:hidden",
  1400: "max-[1400px]:hidden",
};

function sortMark(sort: SortState, key: string): { mark: string; aria?: "ascending" | "descending" } {
  if (sort.key !== key) return { mark: "↕" };
  return sort.dir === 1 ? { mark: "↑", aria: "ascending" } : { mark: "↓", aria: "descending" };
}

export function HoldingsTable<Row extends TableRow>({
  rows,
  columns,
  members,
  wholeFamily,
  noun,
  nameCell,
  onOpen,
  defaultSort = { key: "value", dir: -1 },
  groupOptions = [],
  hasDue = false,
  closedLabel = "Closed",
  month = "",
  onMonth,
}: HoldingsTableProps<Row>) {
  const [status, setStatus] = useState<AssetStatus>("active");
  const [holder, setHolder] = useState("");
  const [q, setQ] = useState("");
  const [sort, setSort] = useState<SortState>(defaultSort);
  const [groupBy, setGroupBy] = useState("");
  const asOf = today();

  const effectiveStatus = month ? "active" : status;
  const shown = filterAssetRows(rows, { status, holder, month, q, columns, sort, asOf });
  const ofStatus = filterAssetRows(rows, { status: effectiveStatus, holder: "", month: "", q: "", columns, sort, asOf });
  const hidRows = shown.length < ofStatus.length;

  const statuses = statusOptions(rows, hasDue, closedLabel, asOf);
  const holders = wholeFamily ? holderChoices(rows, members) : [];
  const groupChoices = [...groupOptions, ...(wholeFamily ? [{ key: "holder", label: "Holder" }] : [])];
  const toolbar = showsToolbar(rows, hasDue, asOf);
  const groupKeyOf = (row: Row) => (groupBy === "holder" ? holderName(row.memberId, members) : (row.groups?.[groupBy] ?? ""));
  const groups = groupBy ? groupAssetRows(shown, groupBy, groupKeyOf) : [{ key: "", rows: shown, sum: 0 }];
  const hasTotals = shown.length > 1 && columns.some((column) => column.total);
  const width = columns.length + (wholeFamily ? 3 : 2);

  const header = (key: string, label: ReactNode, r: boolean, className?: string) => {
    const { mark, aria } = sortMark(sort, key);
    return (
      <th key={key} aria-sort={aria} className={joinClasses(r && "r", className)}>
        <button type="button" className="inline-flex cursor-pointer items-center gap-1 uppercase" onClick={() => setSort(nextSort(sort, key))}>
          {label}
          <span aria-hidden="true" className="text-faint">
            {mark}
          </span>
        </button>
      </th>
    );
  };

  const openOnKey = (event: KeyboardEvent, row: Row) => {
    if (event.key !== "Enter" && event.key !== " ") return;
    event.preventDefault();
    onOpen(row);
  };

  const rowLine = (row: Row) => {
    const member = members.find((m) => m.id === row.memberId);
    return (
      <tr key={row.id} className="row" tabIndex={0} onClick={() => onOpen(row)} onKeyDown={(event) => openOnKey(event, row)}>
        <td className={joinClasses("max-w-60 py-2", hasDue && isDueWithinMonth(row, asOf) && "shadow-[inset_3px_0_0_var(--primary)]")}>{nameCell(row)}</td>
        {wholeFamily && (
          <td className={hiddenBelow[1100]}>
            {member ? (
              <span className="inline-flex items-center gap-1.5 whitespace-nowrap">
                <Avatar name={member.name} color={member.color ?? undefined} size={20} />
                {member.name.split(" ")[0]}
              </span>
            ) : (
              <span className="text-muted">Joint</span>
            )}
          </td>
        )}
        {columns.map((column) => (
          <td key={column.key} className={joinClasses(column.r && "r", column.hideBelow && hiddenBelow[column.hideBelow], column.className)}>
            {column.render(row)}
          </td>
        ))}
        <td className="w-8 text-faint">
          <ChevronRight size={15} aria-hidden="true" />
        </td>
      </tr>
    );
  };

  return (
    <div>
      {toolbar && (
        <div className="flex flex-wrap items-center gap-3 pb-3">
          {statuses.length > 1 && (
            <CountToggle
              value={effectiveStatus}
              onChange={(value) => {
                setStatus(value);
                onMonth?.("");
              }}
              options={statuses}
            />
          )}
          {holders.length > 1 && (
            <InlineSelect label="Holder" value={holder} onChange={setHolder}>
              <option value="">All</option>
              {holders.map((choice) => (
                <option key={choice.value} value={choice.value}>
                  {choice.label}
                </option>
              ))}
            </InlineSelect>
          )}
          {rows.length > 3 && groupChoices.length > 0 && (
            <InlineSelect label="Group by" value={groupBy} onChange={setGroupBy}>
              <option value="">None</option>
              {groupChoices.map((choice) => (
                <option key={choice.key} value={choice.key}>
                  {choice.label}
                </option>
              ))}
            </InlineSelect>
          )}
          {month && (
            <span className="inline-flex items-center gap-1 rounded-full bg-soft py-0.5 pr-1 pl-2.5 text-[12px] text-primary">
              Maturing {formatMonth(month)}
              <Button variant="ghost" size="sm" aria-label="Clear month filter" onClick={() => onMonth?.("")}>
                <X size={13} />
              </Button>
            </span>
          )}
          <span className="flex-1" />
          {rows.length > 5 && (
            // A field is as wide as its box, so the box holds the width.
            <div className="w-56 max-w-full">
              <Input type="search" placeholder={`Search ${noun.many}`} aria-label={`Search ${noun.many}`} value={q} onChange={(event) => setQ(event.target.value)} />
            </div>
          )}
        </div>
      )}
      {/* The table reaches the card's edges and packs its cells closer, so that a category's columns fit beside the sidebar. */}
      <ScrollBox label={noun.many} className="-mx-4">
        <table className="ledger packed">
          <thead>
            <tr>
              {header("name", "Name", false)}
              {wholeFamily && <th className={hiddenBelow[1100]}>Holder</th>}
              {columns.map((column) =>
                column.sort ? header(column.key, column.label, Boolean(column.r), column.hideBelow && hiddenBelow[column.hideBelow]) : (
                  <th key={column.key} className={joinClasses(column.r && "r", column.hideBelow && hiddenBelow[column.hideBelow])}>
                    {column.label}
                  </th>
                ),
              )}
              <th aria-label="Open" />
            </tr>
          </thead>
          <tbody>
            {shown.length === 0 ? (
              <tr>
                <td colSpan={width} className="text-center text-muted">
                  {rows.length > 0 ? `No ${noun.many} match these filters.` : `No ${noun.many} yet.`}
                </td>
              </tr>
            ) : (
              groups.flatMap((group) => [
                ...(groupBy
                  ? [
                      <tr key={`group-${group.key}`} className="grp">
                        <td colSpan={width}>
                          {group.key} <span className="font-normal text-muted">· {countText(group.rows.length, noun)} · </span>
                          <span className="num">{formatMoney(group.sum)}</span>
                        </td>
                      </tr>,
                    ]
                  : []),
                ...group.rows.map(rowLine),
              ])
            )}
          </tbody>
          {hasTotals && (
            <tfoot>
              <tr className="total">
                <td>
                  {countText(shown.length, noun)}
                  {hidRows ? " shown" : ""}
                </td>
                {wholeFamily && <td className={hiddenBelow[1100]} />}
                {columns.map((column) => (
                  <td key={column.key} className={joinClasses(column.r && "r", column.hideBelow && hiddenBelow[column.hideBelow])}>
                    {column.total?.(shown)}
                  </td>
                ))}
                <td />
              </tr>
            </tfoot>
          )}
        </table>
      </ScrollBox>
    </div>
  );
}
