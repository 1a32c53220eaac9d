import type { FdSummary } from "../../finance";
import { formatDate, formatMoney, formatPct } from "../../format";
import { Badge, Button, ScrollBox } from "../../ui";
import { kpiTiles } from "../kpiTiles";
import { SummaryCard } from "../../charts";
import { addedBadge, heldLine, termStatusLabels } from "./depositTerms";

export type FdTermsTableProps = {
  summary: FdSummary;
  onEditTerm?: (index: number) => void;
  /** The four figures above the table; shown unless false. */
  withFigures?: boolean;
};

const toneOf = (n: number): "gain" | "loss" => (n >= 0 ? "gain" : "loss");

/** Every term of a deposit, the renewed ones first, with what each ended at. */
export function FdTermsTable({ summary, onEditTerm, withFigures = true }: FdTermsTableProps) {
  const inferred = summary.terms.some((term) => term.tdsInferred);
  const figures = [
    { label: "Invested", value: formatMoney(summary.invested) },
    summary.redeemed !== null ? { label: "Redeemed", value: formatMoney(summary.redeemed) } : { label: "Value today", value: formatMoney(summary.value) },
    {
      label: summary.tdsPaid > 0 ? "Gain after TDS" : "Gain",
      value: `${formatMoney(Math.abs(summary.gain))}${summary.absReturnPct !== null ? ` · ${formatPct(Math.abs(summary.absReturnPct))}` : ""}`,
      tone: toneOf(summary.gain),
    },
    summary.xirr === null
      ? { label: "XIRR · avg. yearly", value: "—" }
      : { label: "XIRR · avg. yearly", value: formatPct(Math.abs(summary.xirr), 2), tone: toneOf(summary.xirr) },
  ];
  return (
    <div className="flex flex-col gap-3">
      {withFigures && <SummaryCard kpis={kpiTiles(figures)} />}
      <p className="text-[12.5px] text-muted">{heldLine(summary)}</p>
      <ScrollBox label="Terms" className="-mx-4">
        <table className="ledger [&_td]:px-2.5 [&_td:first-child]:pl-4 [&_td:last-child]:pr-4 [&_th]:px-2.5 [&_th:first-child]:pl-4">
          <thead>
            <tr>
              <th>#</th>
              <th>Period</th>
              <th className="r">Rate</th>
              <th className="r">Deposit</th>
              <th className="r">At end</th>
              <th>Status</th>
              {onEditTerm && <th aria-label="Correct" />}
            </tr>
          </thead>
          <tbody>
            {summary.terms.map((term, i) => {
              const badge = i > 0 ? addedBadge(term.added) : null;
              const finished = term.status !== "active";
              return (
                <tr key={i}>
                  <td className="num text-muted">{i + 1}</td>
                  <td className="num whitespace-nowrap">
                    {formatDate(term.start)} → {formatDate(term.maturity)}
                  </td>
                  <td className="r num">{term.rate.toFixed(2)}%</td>
                  <td className="r num whitespace-nowrap">
                    {formatMoney(term.principal)}
                    {badge && (
                      <Badge tone="outline" className="ml-1.5">
                        {badge}
                      </Badge>
                    )}
                  </td>
                  <td className="r num">
                    <div>{formatMoney(term.endValue)}</div>
                    {term.status === "active" && <div className="text-[12px] text-muted">today</div>}
                    {finished && term.tds >= 1 && (
                      <div className="text-[12px] text-muted" title={term.tdsInferred ? "Read from the gap between the payout and the next deposit" : undefined}>
                        after {formatMoney(term.tds)} TDS{term.tdsInferred ? "*" : ""}
                      </div>
                    )}
                  </td>
                  <td className="whitespace-nowrap">
                    <Badge tone={term.status === "active" ? "soft" : "outline"}>{termStatusLabels[term.status]}</Badge>
                    {finished && <span className="ml-1.5 text-[12px] text-muted">{formatDate(term.endDate)}</span>}
                  </td>
                  {onEditTerm && (
                    <td className="r">
                      {term.status === "renewed" && (
                        <Button size="sm" variant="link" aria-label={`Edit term ${i + 1}`} onClick={() => onEditTerm(i)}>
                          Edit
                        </Button>
                      )}
                    </td>
                  )}
                </tr>
              );
            })}
          </tbody>
        </table>
      </ScrollBox>
      {inferred && <p className="text-[12px] text-muted">* TDS read from the gap between what the term paid and the next deposit. Use Edit to change it.</p>}
    </div>
  );
}

