import { Fragment, type ReactNode } from "react";
import { fyLabel } from "../format";
import { Button, FoldButton } from "../ui";
import type { FyGroup } from "./fyGroups";

export type FyGroupRowsProps<T> = {
  groups: readonly FyGroup<T>[];
  isOpen: (fy: number) => boolean;
  toggle: (fy: number) => void;
  noun: [singular: string, plural: string];
  /** How many of a year's rows the noun counts; every row unless given. */
  count?: (rows: T[]) => number;
  /** The cells after the year and count on a year's heading row. */
  summary: (rows: T[]) => ReactNode;
  row: (row: T) => ReactNode;
};

/** A table body folded by financial year: a heading row per year, its rows while open. */
export function FyGroupRows<T>({ groups, isOpen, toggle, noun, count = (rows) => rows.length, summary, row }: FyGroupRowsProps<T>) {
  return (
    <>
      {groups.map((group) => {
        const open = isOpen(group.fy);
        const counted = count(group.rows);
        return (
          <Fragment key={group.fy}>
            <tr className="yr grp" onClick={() => toggle(group.fy)}>
              <td>
                <FoldButton open={open} onToggle={() => toggle(group.fy)} className="whitespace-nowrap">
                  {fyLabel(group.fy)}
                  <span className="font-normal text-muted">
                    {counted} {counted === 1 ? noun[0] : noun[1]}
                  </span>
                </FoldButton>
              </td>
              {summary(group.rows)}
            </tr>
            {open && group.rows.map(row)}
          </Fragment>
        );
      })}
    </>
  );
}

/** Opens every year at once, or goes back to the latest alone. */
export function ExpandAllYears({ all, setAll, years }: { all: boolean; setAll: (all: boolean) => void; years: number }) {
  return (
    <Button variant="link" size="sm" onClick={() => setAll(!all)}>
      {all ? "Show latest year only" : `Expand all ${years} years`}
    </Button>
  );
}
