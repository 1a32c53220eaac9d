import { useState } from "react";
import { fdTdsTo, type ManualHolding, tdsPolicy } from "../../finance";
import { editAssetAs } from "../../data";
import { formatDate, formatMoney, today } from "../../format";
import { DateInput, Field, FormDialog, Input } from "../../ui";
import { CompareFirst } from "./CompareFirst";
import {
  currentTerm,
  depositDateBounds,
  depositWords,
  followDate,
  hintFigure,
  maturityRefusal,
  monthsBetween,
  renewalChecks,
  renewalDefaults,
  type RenewalForm,
  renewedData,
} from "./renewFd";

export type DepositDialogProps = {
  holding: ManualHolding;
  onClose: () => void;
  onSaved: () => void;
  /** Opens the path-not-taken comparison from the current term's start. */
  onCompare?: (start: string) => void;
};


/** The current term moves to the history and a new one starts. */
export function RenewFdDialog({ holding, onClose, onSaved, onCompare }: DepositDialogProps) {
  // The valued data carries the TDS years and the bank's day count that the defaults need.
  const data = holding.data;
  const { noun, payer } = depositWords(holding.asset.type);
  const policy = tdsPolicy(data);
  const payout = data.payout === "payout";
  const [form, setForm] = useState<RenewalForm>(() => {
    const date = String(data.maturity ?? "") || today();
    return { date, ...renewalDefaults(data, date), rate: String(data.rate ?? "") };
  });
  const [typed, setTyped] = useState<ReadonlySet<keyof RenewalForm>>(new Set());
  const type = (key: keyof RenewalForm) => (value: string) => {
    setTyped((current) => new Set(current).add(key));
    setForm((current) => ({ ...current, [key]: value, ...(key === "received" && !typed.has("amount") ? { amount: value } : {}) }));
  };

  const save = async () => {
    // The stored row, not the valued data, so that nothing the valuation added is written back.
    await editAssetAs(holding.asset, ({ data }) => ({ data: renewedData(data, form) }));
    onSaved();
  };

  const received = hintFigure(form.received, renewalChecks.received);
  const tds = hintFigure(form.tds, renewalChecks.tds);
  const amount = hintFigure(form.amount, renewalChecks.amount);
  const interest = received !== null && tds !== null ? received + tds - (Number(data.principal) || 0) : null;
  const payoutTds = payout && form.date ? fdTdsTo(currentTerm(data), form.date, policy) : 0;
  const takesTds = policy.from === "deposit" && policy.rate > 0;
  const tdsHint = payout
    ? payoutTds >= 1
      ? `${formatMoney(payoutTds)} TDS on payouts is already counted. Enter only TDS taken at maturity.`
      : "Only TDS taken at maturity, not from payouts"
    : interest !== null && interest > 0
      ? `Interest earned ${formatMoney(interest)}${tds ? ` · TDS ${((tds / interest) * 100).toFixed(1)}%` : ""}`
      : takesTds
        ? undefined
        : "None expected for this account";
  const change = amount !== null && received !== null ? Math.round(amount - received) : null;
  const amountHint =
    change === null ? undefined : change === 0 ? "Full amount rolled over" : change > 0 ? `Adds ${formatMoney(change)}` : `Withdraws ${formatMoney(-change)}`;

  return (
    <FormDialog
      width={520}
      title={`Renew ${holding.asset.name}`}
      submitLabel="Renew"
      onSubmit={save}
      onClose={onClose}
      aside={<CompareFirst start={String(data.start ?? "")} onCompare={onCompare} />}
    >
      <p className="col-span-2 text-[13px] text-ink-2">
        The current term ({String(data.rate ?? "—")}%, {formatDate(String(data.start ?? ""))} → {formatDate(String(data.maturity ?? ""))}) moves to the history. Enter the new term's
        details.
      </p>
      <Field label="Renewed on" showsFailure>
        <DateInput
          value={form.date}
          {...depositDateBounds(String(data.start ?? ""), noun)}
          onChange={(iso) => setForm((current) => followDate(data, current, typed, iso))}
        />
      </Field>
      <Field label="Received at maturity (₹)" hint={takesTds ? `After TDS, as ${payer} shows it` : "What the old term paid out"}>
        <Input inputMode="decimal" required="Enter the amount" check={renewalChecks.received} value={form.received} onChange={(event) => type("received")(event.target.value)} />
      </Field>
      <Field label={payout ? "TDS taken at maturity (₹)" : "TDS deducted in this term (₹)"} hint={tdsHint}>
        <Input inputMode="decimal" check={renewalChecks.tds} value={form.tds} onChange={(event) => type("tds")(event.target.value)} />
      </Field>
      <Field label={`Amount in the new ${noun} (₹)`} hint={amountHint}>
        <Input inputMode="decimal" required="Enter the amount" check={renewalChecks.amount} value={form.amount} onChange={(event) => type("amount")(event.target.value)} />
      </Field>
      <Field label="New interest rate (% a year)">
        <Input
          inputMode="decimal"
          autoFocus
          required="Enter the new rate"
          check={renewalChecks.rate}
          value={form.rate}
          onChange={(event) => setForm((current) => ({ ...current, rate: event.target.value }))}
        />
      </Field>
      <Field label="New maturity on" hint={form.date && form.maturity > form.date ? `${monthsBetween(form.date, form.maturity)} months` : undefined}>
        <DateInput value={form.maturity} required="Required" check={(iso) => maturityRefusal(form.date, iso)} onChange={type("maturity")} />
      </Field>
    </FormDialog>
  );
}
