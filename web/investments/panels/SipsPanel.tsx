import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { DetailSection, NoteBar } from "../../charts";
import { deleteSipPlan, keepSipInstalment, loadSipPlans, nextSipInstalment, type Position, setSipStatus, sipAmountOn, type SipPlan, type SipPlanInput, type SipStatus } from "../../finance";
import { queryKeys } from "../../app";
import { deleteTransaction, errorMessage, type Transaction } from "../../data";
import { formatDate, formatMoney, today } from "../../format";
import { Badge, type BadgeTone, Button, useConfirm, useToast } from "../../ui";
import { SipDialog } from "./SipDialog";
import { type InstalmentStatus, instalmentRows, monthlyTotal, ordinal, planRefPrefix, sipSuggestion } from "./sipRows";

export type SipsPanelProps = { pos: Position; txns: Transaction[]; onChanged: () => void };

const statusBadges: Record<InstalmentStatus, [string, BadgeTone]> = {
  confirmed: ["In CAS", "outline"],
  recorded: ["Recorded", "outline"],
  expected: ["Expected", "soft"],
  missed: ["Not in CAS", "loss"],
  waiting: ["Waiting for NAV", "outline"],
  removed: ["Removed", "outline"],
};

const schedule = (plan: SipPlan) =>
  plan.frequency === "weekly" ? "every week" : `every ${plan.frequency === "quarterly" ? "quarter" : "month"} on the ${ordinal(plan.day)}`;

/** A fund's SIP plans with their last instalments, and setting one up. */
export function SipsPanel({ pos, txns, onChanged }: SipsPanelProps) {
  const toast = useToast();
  const confirm = useConfirm();
  const plans = useQuery({ queryKey: queryKeys.sips, queryFn: loadSipPlans });
  const [editing, setEditing] = useState<SipPlanInput | null>(null);
  const todayIso = today();
  const mine = (plans.data ?? []).filter((plan) => plan.instrumentId === pos.instrument.id && plan.memberId === pos.memberId);
  const active = mine.filter((plan) => plan.status === "active");
  const suggestion = mine.length === 0 ? sipSuggestion(txns, todayIso) : null;
  const newPlan = (extra: Partial<SipPlanInput> = {}): SipPlanInput => ({
    instrumentId: pos.instrument.id,
    memberId: pos.memberId,
    folio: pos.folio,
    amount: 0,
    frequency: "monthly",
    day: Math.min(28, Number(todayIso.slice(8, 10))),
    start: todayIso,
    end: null,
    status: "active",
    generatedThrough: null,
    stepUp: 0,
    ...extra,
  });

  const act = async (work: () => Promise<void>, message: string) => {
    try {
      await work();
      toast(message);
      onChanged();
    } catch (failure) {
      toast(errorMessage(failure), "err");
    }
  };
  const changeStatus = (plan: SipPlan, status: SipStatus, message: string) => act(() => setSipStatus(plan.id, status), message);
  const stop = async (plan: SipPlan) => {
    const agreed = await confirm({ title: "Stop this SIP?", body: "No more instalments are added after today. Past ones stay.", confirm: "Stop SIP", danger: true });
    if (agreed) await changeStatus(plan, "stopped", "SIP stopped");
  };
  const remove = async (plan: SipPlan) => {
    const own = txns.filter((t) => t.source === "sip" && t.source_ref?.startsWith(planRefPrefix(plan))).length;
    const body =
      own > 0
        ? `${own} instalment${own > 1 ? "s" : ""} added automatically that no CAS has confirmed yet will be removed. Instalments from your CAS stay.`
        : "Instalments already in your ledger stay.";
    if (await confirm({ title: "Delete this SIP plan?", body, confirm: "Delete", danger: true })) await act(() => deleteSipPlan(plan.id), "SIP plan deleted");
  };

  const sub =
    active.length > 0 ? `${formatMoney(monthlyTotal(mine, todayIso))} a month · ${active.length} running` : mine.length > 0 ? "Paused or stopped" : "No plan set up";

  return (
    <DetailSection
      title="SIP"
      sub={sub}
      action={
        <Button size="sm" onClick={() => setEditing(newPlan())}>
          {mine.length > 0 ? "Another SIP" : "Set up SIP"}
        </Button>
      }
    >
      {mine.length === 0 ? (
        <div className="flex flex-col gap-3">
          {suggestion && (
            <NoteBar
              action={
                <Button size="sm" onClick={() => setEditing(newPlan({ amount: suggestion.amount, day: suggestion.day, start: suggestion.since }))}>
                  Set it up
                </Button>
              }
            >
              Looks like a monthly SIP of <b>{formatMoney(suggestion.amount)}</b> around the {ordinal(suggestion.day)} since {formatDate(suggestion.since)}.
            </NoteBar>
          )}
          <p className="text-[13px] leading-relaxed text-muted">
            Set up a SIP and Corvane adds each instalment on its date at that day's NAV, so the value stays current between statements. When you import a CAS, each one is
            matched to the real purchase; anything the CAS doesn't show is flagged.
          </p>
        </div>
      ) : (
        <div className="-m-4 divide-y divide-line">
          {mine.map((plan) => {
            const amount = sipAmountOn(plan, todayIso);
            const next = plan.status === "active" ? nextSipInstalment(plan, todayIso) : null;
            const rows = instalmentRows(plan, mine, txns, todayIso);
            const line = [
              `Since ${formatDate(plan.start)}`,
              plan.end && `until ${formatDate(plan.end)}`,
              plan.stepUp > 0 && `steps up ${Math.round(plan.stepUp * 100)}% a year`,
              plan.folio && `folio ${plan.folio}`,
              next && `next ${formatDate(next.date)}${Math.round(next.amount) !== Math.round(plan.amount) ? ` (${formatMoney(next.amount)})` : ""}`,
            ].filter(Boolean);
            return (
              <div key={plan.id} className="flex flex-col gap-2 px-4 py-3">
                <div className="flex flex-wrap items-start justify-between gap-2">
                  <div>
                    <div className="flex items-center gap-2">
                      <span className="num text-[15px] font-semibold text-ink">{formatMoney(amount)}</span>
                      <span className="text-[12.5px] text-muted">{schedule(plan)}</span>
                      {plan.status !== "active" && <Badge tone="warning">{plan.status === "paused" ? "Paused" : "Stopped"}</Badge>}
                    </div>
                    <div className="text-[12px] text-muted">{line.join(" · ")}</div>
                  </div>
                  <div className="flex flex-wrap gap-1">
                    <Button size="sm" variant="ghost" onClick={() => setEditing(plan)}>
                      Edit
                    </Button>
                    {plan.status === "active" && (
                      <Button size="sm" variant="ghost" onClick={() => void changeStatus(plan, "paused", "SIP paused")}>
                        Pause
                      </Button>
                    )}
                    {plan.status === "paused" && (
                      <Button size="sm" variant="ghost" onClick={() => void changeStatus(plan, "active", "SIP resumed")}>
                        Resume
                      </Button>
                    )}
                    {plan.status !== "stopped" && (
                      <Button size="sm" variant="ghost" onClick={() => void stop(plan)}>
                        Stop
                      </Button>
                    )}
                    <Button size="sm" variant="ghost" onClick={() => void remove(plan)}>
                      Delete
                    </Button>
                  </div>
                </div>
                {rows.length > 0 && (
                  <table className="ledger">
                    <thead>
                      <tr>
                        <th>Instalment</th>
                        <th className="r">Amount</th>
                        <th>Status</th>
                      </tr>
                    </thead>
                    <tbody>
                      {rows.map((row) => (
                        <tr key={row.date}>
                          <td className="whitespace-nowrap">{formatDate(row.date)}</td>
                          <td className="r">{formatMoney(row.amount)}</td>
                          <td className="whitespace-nowrap">
                            <Badge tone={statusBadges[row.status][1]}>{statusBadges[row.status][0]}</Badge>
                            {row.status === "missed" && row.txn && (
                              <>
                                <Button size="sm" variant="link" onClick={() => void act(() => keepSipInstalment(row.txn!.id), "Instalment kept")}>
                                  Keep
                                </Button>
                                <Button size="sm" variant="link" onClick={() => void act(() => deleteTransaction(row.txn!.id), "Instalment removed")}>
                                  Remove
                                </Button>
                              </>
                            )}
                          </td>
                        </tr>
                      ))}
                    </tbody>
                  </table>
                )}
              </div>
            );
          })}
        </div>
      )}
      {editing && (
        <SipDialog
          pos={pos}
          plan={editing}
          onClose={() => setEditing(null)}
          onSaved={(message) => {
            setEditing(null);
            toast(message);
            onChanged();
          }}
        />
      )}
    </DetailSection>
  );
}
