// The SIP box of a statement's result: what the statement confirmed,
// changed or did not show of the SIP plans, and the SIPs it suggests.
import { useState } from "react";
import { Link } from "react-router";
import { keepSipInstalment, saveSipPlanWithInstalments, type SipPurchase } from "../finance";
import { useInvalidateAll } from "../app";
import { deleteTransaction, errorMessage } from "../data";
import { formatDate, formatMoney, today } from "../format";
import { Button, useConfirm, useToast } from "../ui";
import type { CasImportSummary, SipSuggestion } from "./cas";
import { instalmentsConfirmedLine, shortFundName } from "./importTexts";

const money = (rupees: number) => formatMoney(rupees, true);

export function ImportDone({ summary }: { summary: CasImportSummary }) {
  const invalidateAll = useInvalidateAll();
  const confirm = useConfirm();
  const toast = useToast();
  const [handled, setHandled] = useState<ReadonlySet<number>>(new Set());
  const [setUp, setSetUp] = useState<ReadonlySet<number>>(new Set());
  if (!summary.sips.length && !summary.sipSuggestions.length) return null;

  const matched = summary.sips.reduce((sum, sip) => sum + sip.matched.length, 0);

  async function settle(instalment: SipPurchase, remove: boolean) {
    if (remove) {
      const sure = await confirm({
        title: "Remove this instalment?",
        body: `The ${formatDate(instalment.date)} SIP instalment of ${money(instalment.amount)} is deleted from the ledger.`,
        confirm: "Remove",
        danger: true,
      });
      if (!sure) return;
    }
    try {
      await (remove ? deleteTransaction(instalment.id) : keepSipInstalment(instalment.id));
      setHandled((done) => new Set(done).add(instalment.id));
      await invalidateAll();
      toast(remove ? "Instalment removed" : "Instalment kept");
    } catch (error) {
      toast(errorMessage(error), "err");
    }
  }

  async function startSip(suggestion: SipSuggestion, index: number) {
    try {
      const plan = {
        instrumentId: suggestion.instrumentId,
        memberId: suggestion.memberId,
        folio: suggestion.folio,
        amount: suggestion.amount,
        frequency: "monthly",
        day: suggestion.day,
        start: suggestion.since,
        end: null,
        status: "active",
        stepUp: 0,
        generatedThrough: suggestion.lastBuy,
      } as const;
      await saveSipPlanWithInstalments(plan, today());
      setSetUp((done) => new Set(done).add(index));
      await invalidateAll();
      toast("SIP set up");
    } catch (error) {
      toast(errorMessage(error), "err");
    }
  }

  return (
    <div className="rounded-lg border border-line bg-sunken/50 p-4">
      <h3 className="mb-2 text-[14px] font-semibold text-ink">SIPs checked against this statement</h3>
      <ul className="flex flex-col gap-2 text-[13px] text-ink-2">
        {matched > 0 && <li>{instalmentsConfirmedLine(matched)}</li>}
        {summary.sips.flatMap((sip) =>
          sip.changed.map((pair) => (
            <li key={`c${pair.auto.id}`}>
              <b className="text-ink">{shortFundName(sip.name)}</b>: the {formatDate(pair.auto.date)} instalment was {money(pair.real.amount)}, not{" "}
              {money(pair.auto.amount)}. If the SIP amount changed, <Link to={`/investments/${sip.instrumentId}-${sip.memberId}`} className="text-primary underline-offset-2 hover:underline">update the plan</Link>.
            </li>
          )),
        )}
        {summary.sips.flatMap((sip) =>
          sip.missed
            .filter((instalment) => !handled.has(instalment.id))
            .map((instalment) => (
              <li key={`m${instalment.id}`} className="flex flex-wrap items-center gap-x-2 gap-y-1">
                <span>
                  <b className="text-ink">{shortFundName(sip.name)}</b>: no purchase on or near {formatDate(instalment.date)} ({money(instalment.amount)}). Bounced or
                  paused?
                </span>
                <Button size="sm" variant="danger" onClick={() => void settle(instalment, true)}>
                  Remove it
                </Button>
                <Button size="sm" variant="secondary" onClick={() => void settle(instalment, false)}>
                  Keep
                </Button>
              </li>
            )),
        )}
        {summary.sipSuggestions.map((suggestion, i) =>
          setUp.has(i) ? (
            <li key={`s${i}`}>SIP set up for {shortFundName(suggestion.name)}.</li>
          ) : (
            <li key={`s${i}`} className="flex flex-wrap items-center gap-x-2 gap-y-1">
              <span>
                <b className="text-ink">{shortFundName(suggestion.name)}</b> looks like a monthly SIP of {money(suggestion.amount)} around day {suggestion.day}, with no
                plan in Corvane.
              </span>
              <Button size="sm" variant="outline" onClick={() => void startSip(suggestion, i)}>
                Set up SIP
              </Button>
            </li>
          ),
        )}
      </ul>
    </div>
  );
}
