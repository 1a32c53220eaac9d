import { Pencil } from "lucide-react";
import { DetailSection } from "../../charts";
import { loanRateHistory, type LoanTerms, type RepoChange, storedList } from "../../finance";
import { formatDate, formatMonth } from "../../format";
import { Button, joinClasses } from "../../ui";

type RateHistoryPanelProps = {
  data: Readonly<Record<string, unknown>>;
  terms: LoanTerms;
  closed: boolean;
  repo: RepoChange | null;
  onAdd: () => void;
  onEdit: (index: number) => void;
};

const signed = (n: number) => `${n >= 0 ? "+" : "−"}${Math.abs(n).toFixed(2)}`;

/** Every rate the loan has carried, newest first, against the repo rate when it floats. */
export function RateHistoryPanel({ data, terms, closed, repo, onAdd, onEdit }: RateHistoryPanelProps) {
  const stored = storedList(data.rate_changes);
  const history = loanRateHistory(data).map((entry, i) => ({ ...entry, recorded: i > 0 ? terms.rateChanges[i - 1] : null })).reverse();
  return (
    <DetailSection
      title="Rate history"
      sub={terms.floating ? "A floating rate: it moves with the bank's benchmark" : "A fixed rate"}
      action={
        !closed && (
          <Button size="sm" onClick={onAdd}>
            Rate changed
          </Button>
        )
      }
    >
      <ul className="flex flex-col divide-y divide-line">
        {history.map((entry, i) => (
          <li key={entry.from} className="flex items-center gap-3 py-1.5 text-[13px] first:pt-0 last:pb-0">
            <span className="num w-24 shrink-0 text-muted">{formatDate(entry.from)}</span>
            <span className="min-w-0 flex-1 text-ink-2">
              {entry.recorded ? (entry.recorded.effect === "emi" ? "EMI changed" : "EMI stayed, end date moved") : "When the loan started"}
            </span>
            {entry.change !== undefined && <span className="num text-muted">{signed(entry.change)}</span>}
            <span className={joinClasses("num w-14 text-right", i === 0 ? "font-semibold text-ink" : "text-muted")}>{entry.rate.toFixed(2)}%</span>
            {entry.recorded && !closed && (
              <Button
                size="sm"
                variant="ghost"
                aria-label={`Edit the rate change of ${formatDate(entry.from)}`}
                onClick={() => onEdit(stored.findIndex((change) => change.from === entry.from))}
              >
                <Pencil size={13} />
              </Button>
            )}
          </li>
        ))}
      </ul>
      {repo && (
        <p className="mt-3 text-[12px] text-muted">
          {`RBI repo rate: ${repo.then}% when this rate was set (${formatMonth(repo.setOn)}), ${repo.now}% now`}
          {Math.abs(repo.change) >= 0.005
            ? ` (${signed(repo.change)} points, last moved ${formatDate(repo.lastMove)})`
            : " (no change)"}
          .
        </p>
      )}
    </DetailSection>
  );
}
