import { type Bank, slabLabel, type TermJudgement } from "../../finance";
import { formatDate } from "../../format";
import { Badge, ScrollBox } from "../../ui";
import { formatRatePct, verdictText } from "./rateCheck";

const unconfirmedTitle = "The card was last seen in force before this date";

/** Each term's rate beside the card of its day and the best elsewhere. */
export function TermsVsCards({ checks, bank }: { checks: readonly TermJudgement[]; bank: Bank }) {
  if (!checks.some((check) => check.card)) {
    return (
      <p className="text-[13px] text-ink-2">
        No {bank.name} card goes back to {formatDate(checks[0]?.start)}, so past terms can't be checked. Add the card from then under Rate cards.
      </p>
    );
  }
  const mark = (check: TermJudgement) => (check.unconfirmed ? <span title={unconfirmedTitle}>*</span> : null);
  return (
    <div className="flex flex-col gap-2">
      <h3 className="text-[13px] font-semibold text-ink">Each term, against the cards that day</h3>
      <ScrollBox label="Each term, against the cards that day" className="-mx-4">
        <table className="ledger [&_td:first-child]:pl-4 [&_th:first-child]:pl-4">
          <thead>
            <tr>
              <th>#</th>
              <th>Started</th>
              <th className="r">Your rate</th>
              <th className="r">Card rate</th>
              <th>Best on {bank.name}'s card</th>
              <th>Best elsewhere</th>
              <th>Verdict</th>
            </tr>
          </thead>
          <tbody>
            {checks.map((check) => (
              <tr key={check.index}>
                <td className="num text-muted">{check.index + 1}</td>
                <td className="num">{formatDate(check.start)}</td>
                <td className="r num">{formatRatePct(check.rate)}</td>
                <td className="r num">
                  {check.cardRate === null ? "—" : formatRatePct(check.cardRate)}
                  {check.cardRate !== null && mark(check)}
                </td>
                <td className="num">{check.bestOnCard ? `${formatRatePct(check.bestOnCard.rate)} · ${slabLabel(check.bestOnCard)}` : "—"}</td>
                <td className="num">
                  {check.elsewhere ? `${formatRatePct(check.elsewhere.rate)} · ${check.elsewhere.bank.name}` : "—"}
                  {check.elsewhere?.unconfirmed && <span title={unconfirmedTitle}>*</span>}
                </td>
                <td>
                  {check.card === null ? (
                    <span className="text-muted">No card for this date</span>
                  ) : (
                    <Badge tone={check.verdict === "best" ? "soft" : check.verdict === "below_card" ? "warning" : "outline"}>{verdictText(check)}</Badge>
                  )}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </ScrollBox>
      {checks.some((check) => check.unconfirmed || check.elsewhere?.unconfirmed) && (
        <p className="text-[12px] text-muted">
          * From a card last seen in force before this term started, so the bank may have revised it by then. Add that day's card under Rate cards to be sure.
        </p>
      )}
    </div>
  );
}
