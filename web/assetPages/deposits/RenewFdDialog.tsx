import { useState } from "react";
import { fdTdsTo, type ManualHolding, tdsPolicy } from "../../finance";
import { errorMessage, saveAsset } from "../../data";
import { formatDate, formatMoney, today } from "../../format";
import { Button, DateInput, Field, Input, Modal } from "../../ui";
import { assetRowFields, parseAssetData } from "../assetRecord";
import { CompareFirst } from "./CompareFirst";
import {
  currentTerm,
  depositWords,
  followDate,
  monthsBetween,
  renewalDefaults,
  type RenewalErrors,
  renewalErrors,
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

const numberOf = (typed: string) => Number(typed.replace(/,/g, "")) || 0;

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
  const [errors, setErrors] = useState<RenewalErrors>({});
  const [busy, setBusy] = useState(false);

  const type = (key: keyof RenewalForm) => (value: string) => {
    setTyped((current) => new Set(current).add(key));
    setForm((current) => ({ ...current, [key]: value, ...(key === "received" && !typed.has("amount") ? { amount: value } : {}) }));
  };

  const save = async () => {
    const found = renewalErrors(form, String(data.start ?? ""), noun);
    setErrors(found);
    if (Object.keys(found).length > 0) return;
    setBusy(true);
    try {
      // The stored row, not the valued data, so that nothing the valuation added is written back.
      await saveAsset({ ...assetRowFields(holding.asset), is_closed: holding.asset.is_closed, data: renewedData(parseAssetData(holding.asset), form) });
      onSaved();
    } catch (failure) {
      setErrors({ date: errorMessage(failure) });
    } finally {
      setBusy(false);
    }
  };

  const received = numberOf(form.received);
  const tds = numberOf(form.tds);
  const interest = received + tds - numberOf(String(data.principal ?? 0));
  const payoutTds = payout && form.date ? fdTdsTo(currentTerm(data), form.date, policy) : 0;
  const takesTds = policy.from === "deposit" && policy.rate > 0;
  const tdsHint = payout
    ? payoutTds >= 1
      ? `${formatMoney(payoutTds)} TDS on payouts is already counted. Enter only TDS taken at maturity.`
      : "Only TDS taken at maturity, not from payouts"
    : interest > 0
      ? `Interest earned ${formatMoney(interest)}${tds > 0 ? ` · TDS ${((tds / interest) * 100).toFixed(1)}%` : ""}`
      : takesTds
        ? undefined
        : "None expected for this account";
  const change = Math.round(numberOf(form.amount) - received);
  const amountHint = change === 0 ? "Full amount rolled over" : change > 0 ? `Adds ${formatMoney(change)}` : `Withdraws ${formatMoney(-change)}`;

  return (
    <Modal
      open
      onClose={onClose}
      width={520}
      title={`Renew ${holding.asset.name}`}
      footer={
        <>
          <CompareFirst start={String(data.start ?? "")} onCompare={onCompare} />
          <Button variant="ghost" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="primary" loading={busy} onClick={() => void save()}>
            Renew
          </Button>
        </>
      }
    >
      <div className="flex flex-col gap-4">
        <p className="text-[13px] text-ink-2">
          The current term ({String(data.rate ?? "—")}%, {formatDate(String(data.start ?? ""))} → {formatDate(String(data.maturity ?? ""))}) moves to the history. Enter the new term's
          details.
        </p>
        <div className="grid grid-cols-2 gap-4">
          <Field label="Renewed on" error={errors.date}>
            <DateInput value={form.date} onChange={(iso) => setForm((current) => followDate(data, current, typed, iso))} />
          </Field>
          <Field label="Received at maturity (₹)" error={errors.received} hint={takesTds ? `After TDS, as ${payer} shows it` : "What the old term paid out"}>
            <Input inputMode="decimal" value={form.received} onChange={(event) => type("received")(event.target.value)} />
          </Field>
          <Field label={payout ? "TDS taken at maturity (₹)" : "TDS deducted in this term (₹)"} error={errors.tds} hint={tdsHint}>
            <Input inputMode="decimal" value={form.tds} onChange={(event) => type("tds")(event.target.value)} />
          </Field>
          <Field label={`Amount in the new ${noun} (₹)`} error={errors.amount} hint={amountHint}>
            <Input inputMode="decimal" value={form.amount} onChange={(event) => type("amount")(event.target.value)} />
          </Field>
          <Field label="New interest rate (% a year)" error={errors.rate}>
            <Input inputMode="decimal" autoFocus value={form.rate} onChange={(event) => setForm((current) => ({ ...current, rate: event.target.value }))} />
          </Field>
          <Field
            label="New maturity on"
            error={errors.maturity}
            hint={form.date && form.maturity > form.date ? `${monthsBetween(form.date, form.maturity)} months` : undefined}
          >
            <DateInput value={form.maturity} onChange={type("maturity")} />
          </Field>
        </div>
      </div>
    </Modal>
  );
}
