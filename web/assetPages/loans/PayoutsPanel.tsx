import { Pencil } from "lucide-react";
import { useState } from "react";
import { DetailSection } from "../../charts";
import type { EducationLoanStatus, LoanTerms } from "../../finance";
import type { Asset, JsonObject } from "../../data";
import { formatDate, formatMoney } from "../../format";
import { Button, joinClasses } from "../../ui";
import { PanelLines } from "./PanelLines";
import { PayoutDialog } from "./PayoutDialog";
import { payoutLines, payoutList, payoutNote, payoutRows } from "./payouts";

type PayoutsPanelProps = {
  row: Asset;
  data: JsonObject;
  terms: LoanTerms;
  education: boolean;
  status: EducationLoanStatus;
  closed: boolean;
  date: string;
  /** After the payout dialog saves, with its toast text. */
  onChanged: (toast: string) => void;
};

const text = (value: unknown) => (typeof value === "string" ? value.trim() : "");

/** A loan paid out over time: each payout, what is left of the sanction, and the interest before the EMIs. */
export function PayoutsPanel({ row, data, terms, education, status, closed, date, onChanged }: PayoutsPanelProps) {
  // undefined: no dialog; null: a new payout; a number: that payout edited.
  const [editing, setEditing] = useState<number | null | undefined>(undefined);
  const about = [text(data.student), text(data.course), text(data.college)].filter(Boolean).join(" · ");
  const payouts = payoutRows(payoutList(data, terms), date);
  return (
    <DetailSection
      title={education ? "Study period & payouts" : "Payouts"}
      sub={education ? about || "Money paid out term by term, before the EMIs" : "Paid out in stages as the flat is built"}
      action={
        !closed && (
          <Button size="sm" onClick={() => setEditing(null)}>
            Record payout
          </Button>
        )
      }
    >
      <div className="flex flex-col gap-3">
        <p className="rounded-lg bg-soft px-3 py-2 text-[12.5px] text-ink-2">{payoutNote(status, education, date)}</p>
        <ul className="flex flex-col divide-y divide-line">
          {payouts.map((payout) => (
            <li key={payout.index} className={joinClasses("flex items-center gap-3 py-1.5 text-[13px] first:pt-0 last:pb-0", payout.due && "text-muted")}>
              <span className="num w-24 shrink-0 text-muted">{formatDate(payout.date)}</span>
              <span className={joinClasses("min-w-0 flex-1", !payout.due && "text-ink-2")}>{payout.label}</span>
              <span className={joinClasses("num", !payout.due && "text-ink")}>{formatMoney(payout.amount)}</span>
              {!closed && (
                <Button size="sm" variant="ghost" aria-label={`Edit the payout of ${formatDate(payout.date)}`} onClick={() => setEditing(payout.index)}>
                  <Pencil size={13} />
                </Button>
              )}
            </li>
          ))}
        </ul>
        <PanelLines lines={payoutLines(status, terms.preEmi, education)} />
      </div>
      {editing !== undefined && (
        <PayoutDialog
          row={row}
          data={data}
          terms={terms}
          index={editing ?? undefined}
          onClose={() => setEditing(undefined)}
          onSaved={(done) => {
            setEditing(undefined);
            onChanged(done);
          }}
        />
      )}
    </DetailSection>
  );
}
