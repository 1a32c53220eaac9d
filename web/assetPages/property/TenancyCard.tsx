import { ArrowRight, LogOut, Pencil, TrendingUp } from "lucide-react";
import { type IncomeRecord, incomeAmountOn, nextRentRaise, rentReceipts, rentSteps, toNumber } from "../../finance";
import { api, type DocumentRow, errorMessage } from "../../data";
import { formatDate, formatMoney, formatMonth, formatPct } from "../../format";
import { Badge, Button, useToast } from "../../ui";
import { perPeriodWord } from "./costPeriods";
import { agreementEndsIn } from "./rentTerms";

const text = (value: unknown) => (typeof value === "string" ? value : "");

export type TenancyCardProps = {
  rent: IncomeRecord;
  date: string;
  upcoming: boolean;
  agreement: DocumentRow | null;
  onEdit: () => void;
  onRaise: () => void;
  onLeave: () => void;
};

function Fact({ label, value, hint }: { label: string; value: React.ReactNode; hint?: string }) {
  return (
    <div className="min-w-0">
      <div className="label-caps">{label}</div>
      <div className="num mt-0.5 text-[13.5px] text-ink">{value}</div>
      {hint && <div className="text-[11.5px] text-muted">{hint}</div>}
    </div>
  );
}

export function TenancyCard({ rent, date, upcoming, agreement, onEdit, onRaise, onLeave }: TenancyCardProps) {
  const toast = useToast();
  const current = upcoming ? rent.amount : incomeAmountOn(rent, date);
  const steps = rentSteps(rent);
  const next = nextRentRaise(rent, date);
  const leaseStart = text(rent.meta.lease_start);
  const leaseEnd = text(rent.meta.lease_end);
  const endsIn = agreementEndsIn(leaseEnd, rent.end, date);
  const ended = Boolean(rent.end && rent.end <= date);
  const received = rentReceipts([rent], date).reduce((sum, receipt) => sum + receipt.amount, 0);
  const deposit = toNumber(rent.meta.deposit);
  const pct = toNumber(rent.meta.escalation_pct);
  const months = toNumber(rent.meta.escalation_months);
  const under = [
    !upcoming && `Since ${formatDate(rent.start)}`,
    rent.end && `moving out ${formatDate(rent.end)}`,
    (leaseStart || leaseEnd) && `Agreement ${leaseStart ? formatDate(leaseStart) : "…"} to ${leaseEnd ? formatDate(leaseEnd) : "…"}`,
  ].filter(Boolean);

  const openAgreement = async (doc: DocumentRow) => {
    try {
      await api.docOpen(doc.blob_id, doc.file_name);
    } catch (error) {
      toast(errorMessage(error), "err");
    }
  };

  return (
    <div className="rounded-lg border border-line p-3">
      <div className="flex items-start justify-between gap-4">
        <div className="min-w-0">
          <div className="flex items-center gap-2 text-[14px] font-semibold text-ink">
            {text(rent.meta.tenant) || "Tenant not named"}
            {upcoming && <Badge>{`moves in ${formatDate(rent.start)}`}</Badge>}
          </div>
          <div className="text-[12px] text-muted">{under.join(" · ")}</div>
        </div>
        <div className="text-right">
          <div className="num text-[16px] font-semibold text-ink">{formatMoney(current)}</div>
          <div className="text-[11.5px] text-muted">{perPeriodWord(rent.frequency)}</div>
        </div>
      </div>

      {steps.length > 1 && (
        <div className="mt-3">
          <div className="label-caps">Rent over time</div>
          <div className="mt-1 flex flex-wrap items-center gap-x-1.5 gap-y-1 text-[12.5px]">
            {steps.map((step, i) => {
              const last = i === steps.length - 1 && step.from <= date;
              return (
                <span key={step.from} className="inline-flex items-center gap-1.5">
                  {i > 0 && <ArrowRight size={12} className="text-faint" />}
                  <span className={last ? "rounded bg-soft px-1.5 py-0.5 font-semibold text-primary" : "text-ink-2"}>
                    <span className="num">{formatMoney(step.amount)}</span>
                    <span className="text-muted">{` ${formatMonth(step.from.slice(0, 7))}`}</span>
                    {step.pct !== null && (
                      <span className={`num ${step.pct >= 0 ? "text-primary" : "text-loss"}`}>
                        {` ${step.pct >= 0 ? "+" : "−"}${formatPct(Math.abs(step.pct))}`}
                      </span>
                    )}
                  </span>
                </span>
              );
            })}
          </div>
        </div>
      )}

      <div className="mt-3 grid grid-cols-2 gap-x-6 gap-y-3">
        <Fact label="Received so far" value={formatMoney(received)} />
        <Fact label="Deposit held" value={deposit > 0 ? formatMoney(deposit) : "—"} hint={deposit > 0 ? "You owe this back" : undefined} />
        <Fact
          label={next?.overdue ? "Raise due" : "Next raise"}
          value={next ? `${formatMoney(next.amount)} ${next.overdue ? "since" : "from"} ${formatMonth(next.from.slice(0, 7))}` : "—"}
          hint={
            next
              ? next.fromAgreement
                ? `${pct}% every ${months} months, per the agreement`
                : "Already entered"
              : "Add the agreement's raise to see it"
          }
        />
        <div className="min-w-0">
          <div className="label-caps">Agreement</div>
          {agreement ? (
            <Button size="sm" variant="link" className="max-w-full" title={agreement.file_name} onClick={() => void openAgreement(agreement)}>
              <span className="truncate">{agreement.file_name}</span>
            </Button>
          ) : (
            <Button size="sm" variant="link" onClick={onEdit}>
              Upload
            </Button>
          )}
        </div>
      </div>

      {next?.overdue && !rent.end && (
        <div className="mt-3 flex items-center justify-between gap-3 rounded-md bg-warning-soft px-3 py-1.5 text-[12.5px] text-warning">
          <span>{`Per the agreement, the rent was due to go up to ${formatMoney(next.amount)} from ${formatDate(next.from)}`}</span>
          <Button size="sm" variant="link" onClick={onRaise}>
            Record it
          </Button>
        </div>
      )}
      {endsIn !== null && (
        <div className="mt-3 flex items-center justify-between gap-3 rounded-md bg-warning-soft px-3 py-1.5 text-[12.5px] text-warning">
          <span>
            {endsIn >= 0 ? `The agreement ends on ${formatDate(leaseEnd)}, in ${endsIn} days` : `The agreement ended on ${formatDate(leaseEnd)}`}
          </span>
          <Button size="sm" variant="link" onClick={onEdit}>
            Update agreement
          </Button>
        </div>
      )}

      <div className="mt-3 flex gap-1">
        {!upcoming && (
          <Button size="sm" variant="ghost" onClick={onRaise}>
            <TrendingUp size={14} /> Record a raise
          </Button>
        )}
        <Button size="sm" variant="ghost" onClick={onEdit}>
          <Pencil size={13} /> Edit
        </Button>
        {!upcoming && !ended && (
          <Button size="sm" variant="ghost" onClick={onLeave}>
            <LogOut size={14} /> Moved out
          </Button>
        )}
      </div>
    </div>
  );
}
