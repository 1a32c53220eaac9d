import { useState } from "react";
import { DetailSection } from "../../charts";
import { fyOf, type LoanFyGroup, type LoanSummary, type Repayment } from "../../finance";
import { FyGroupRows } from "../../investments";
import { formatDate, formatMoney } from "../../format";
import { Badge, Button, joinClasses } from "../../ui";
import { openYear, paidOf, rowBadges, yearSums } from "./scheduleTable";

type EmiSchedulePanelProps = {
  groups: readonly LoanFyGroup[];
  summary: LoanSummary;
  repayment: Repayment;
  /** The closing date of a closed loan, else today. */
  reference: string;
};

const money = (n: number | null) => (n === null ? "—" : formatMoney(n));

/** Every payment of the loan, folded by financial year with the reference date's year open. */
export function EmiSchedulePanel({ groups, summary, repayment, reference }: EmiSchedulePanelProps) {
  const [all, setAll] = useState(false);
  const [toggled, setToggled] = useState<ReadonlySet<number>>(new Set());
  const rows = groups.flatMap((group) => group.rows);
  const previousRow = new Map(rows.map((row, i) => [row, rows[i - 1]]));
  const current = openYear(groups, fyOf(reference));
  const isOpen = (fy: number) => all || (fy === current) !== toggled.has(fy);
  const toggle = (fy: number) =>
    setToggled((was) => {
      const next = new Set(was);
      if (!next.delete(fy)) next.add(fy);
      return next;
    });
  const sub =
    repayment === "bullet"
      ? summary.outstanding === 0 && summary.emisPaid > 0
        ? "Repaid"
        : "Repaid in one payment at the end"
      : `${summary.emisPaid} of ${summary.emisTotal} ${repayment === "interest_only" ? "payments" : "EMIs"} paid`;

  return (
    <DetailSection
      title="EMI schedule"
      sub={sub}
      action={
        groups.length > 1 && (
          <Button variant="link" size="sm" onClick={() => setAll(!all)}>
            {all ? "Show this year only" : `Expand all ${groups.length} years`}
          </Button>
        )
      }
    >
      <table className="ledger">
        <thead>
          <tr>
            <th>Date</th>
            <th className="r">Paid</th>
            <th className="r">Interest</th>
            <th className="r">Principal</th>
            <th className="r">Balance</th>
          </tr>
        </thead>
        <tbody>
          <FyGroupRows
            groups={groups as LoanFyGroup[]}
            isOpen={isOpen}
            toggle={toggle}
            noun={["payment", "payments"]}
            count={(rows) => yearSums(rows).payments}
            summary={(rows) => {
              const sums = yearSums(rows);
              return (
                <>
                  <td className="r">{formatMoney(sums.paid)}</td>
                  <td className="r">{formatMoney(sums.interest)}</td>
                  <td className="r">{formatMoney(sums.principal)}</td>
                  <td className="r">{formatMoney(sums.balance)}</td>
                </>
              );
            }}
            row={(row) => {
              const previous = previousRow.get(row);
              return (
                <tr key={`${row.date}-${row.kind}-${row.n}`} className={joinClasses(row.date <= reference && "text-muted")}>
                  <td className="whitespace-nowrap">
                    <span className="inline-flex items-center gap-2">
                      {formatDate(row.date)}
                      {rowBadges(row, previous).map((badge) => (
                        <Badge key={badge.text} tone={badge.warning ? "warning" : "outline"}>
                          {badge.text}
                        </Badge>
                      ))}
                    </span>
                  </td>
                  <td className="r">{money(paidOf(row))}</td>
                  <td className="r">{formatMoney(row.interest)}</td>
                  <td className="r">{formatMoney(row.principal)}</td>
                  <td className="r">{formatMoney(row.balance)}</td>
                </tr>
              );
            }}
          />
        </tbody>
      </table>
    </DetailSection>
  );
}
