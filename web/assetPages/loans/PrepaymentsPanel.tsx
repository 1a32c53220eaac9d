import { Pencil } from "lucide-react";
import { DetailSection } from "../../charts";
import { type LoanSummary, storedList } from "../../finance";
import { formatDate, formatMoney } from "../../format";
import { Button } from "../../ui";
import { spanText } from "./loanTexts";

type PrepaymentsPanelProps = {
  data: Readonly<Record<string, unknown>>;
  summary: LoanSummary;
  closed: boolean;
  onAdd: () => void;
  onEdit: (index: number) => void;
};

/** The lump sums paid over the EMIs, newest first, with the interest and months they saved. */
export function PrepaymentsPanel({ data, summary, closed, onAdd, onEdit }: PrepaymentsPanelProps) {
  const entries = storedList(data.prepayments)
    .map((entry, index) => ({ index, date: String(entry.date ?? ""), amount: Number(entry.amount) || 0, effect: entry.effect, charge: Number(entry.charge) || 0 }))
    .filter((entry) => entry.date && entry.amount > 0)
    .sort((a, b) => b.date.localeCompare(a.date));
  return (
    <DetailSection
      title="Prepayments"
      sub="Money paid over and above the EMIs"
      stats={
        entries.length > 0
          ? [
              { label: "prepaid", value: formatMoney(summary.prepaid) },
              { label: "interest saved", value: formatMoney(Math.max(0, summary.prepaySaved)) },
            ]
          : []
      }
      action={
        !closed && (
          <Button size="sm" onClick={onAdd}>
            Record prepayment
          </Button>
        )
      }
    >
      {entries.length === 0 ? (
        <p className="text-[13px] text-muted">Paid a lump sum towards the loan? Record it so the outstanding, the interest and the end date match the bank's.</p>
      ) : (
        <>
          <ul className="flex flex-col divide-y divide-line">
            {entries.map((entry) => (
              <li key={entry.index} className="flex items-center gap-3 py-1.5 text-[13px] first:pt-0 last:pb-0">
                <span className="num w-24 shrink-0 text-muted">{formatDate(entry.date)}</span>
                <span className="min-w-0 flex-1 text-ink-2">
                  {entry.effect === "emi" ? "Lowered the EMI" : "Ended the loan sooner"}
                  {entry.charge > 0 && ` · ${formatMoney(entry.charge)} charge`}
                </span>
                <span className="num text-ink">{formatMoney(entry.amount)}</span>
                {!closed && (
                  <Button size="sm" variant="ghost" aria-label={`Edit the prepayment of ${formatDate(entry.date)}`} onClick={() => onEdit(entry.index)}>
                    <Pencil size={13} />
                  </Button>
                )}
              </li>
            ))}
          </ul>
          {summary.prepayMonths > 0 && <p className="mt-3 text-[12.5px] text-ink-2">{`Together they end the loan ${spanText(summary.prepayMonths)} sooner.`}</p>}
        </>
      )}
    </DetailSection>
  );
}
