import { useState } from "react";
import { tdsPolicy } from "../../finance";
import { errorMessage, saveAsset } from "../../data";
import { Button, DateInput, Field, Input, Modal } from "../../ui";
import { assetRowFields, parseAssetData } from "../assetRecord";
import { CompareFirst } from "./CompareFirst";
import { redeemAmountOn, redeemDefaults, redeemErrors } from "./depositTerms";
import type { DepositDialogProps } from "./RenewFdDialog";
import { depositWords } from "./renewFd";

/** Closes the deposit at what came back; it keeps its history and return. */
export function RedeemFdDialog({ holding, onClose, onSaved, onCompare }: DepositDialogProps) {
  const data = holding.data;
  const { noun, payer } = depositWords(holding.asset.type);
  const [values, setValues] = useState(() => redeemDefaults(data));
  const [amountTyped, setAmountTyped] = useState(false);
  const [errors, setErrors] = useState<{ date?: string; amount?: string }>({});
  const [busy, setBusy] = useState(false);
  const policy = tdsPolicy(data);
  const tdsFromDeposit = policy.from === "deposit" && policy.rate > 0 && data.payout !== "payout";
  const maturity = String(data.maturity ?? "");
  const hint =
    values.date && maturity && values.date < maturity
      ? `Closed early: enter what ${payer} paid after the penalty${tdsFromDeposit ? " and TDS" : ""}`
      : tdsFromDeposit
        ? `After TDS, as ${payer} shows it`
        : undefined;

  const save = async () => {
    const found = redeemErrors(values.date, values.amount, String(data.start ?? ""), noun);
    setErrors(found);
    if (Object.keys(found).length > 0) return;
    setBusy(true);
    try {
      const stored = parseAssetData(holding.asset);
      const closed = { date: values.date, amount: Number(values.amount.replace(/,/g, "")) };
      await saveAsset({ ...assetRowFields(holding.asset), is_closed: 1, data: { ...stored, closed } });
      onSaved();
    } catch (failure) {
      setErrors({ date: errorMessage(failure) });
    } finally {
      setBusy(false);
    }
  };

  return (
    <Modal
      open
      onClose={onClose}
      width={440}
      title={`Redeem ${holding.asset.name}`}
      footer={
        <>
          <CompareFirst start={String(data.start ?? "")} onCompare={onCompare} />
          <Button variant="ghost" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="primary" loading={busy} onClick={() => void save()}>
            Mark redeemed
          </Button>
        </>
      }
    >
      <div className="flex flex-col gap-4">
        <p className="text-[13px] text-ink-2">It leaves your net worth but keeps its history and final return.</p>
        <Field label="Redeemed on" error={errors.date}>
          <DateInput
            value={values.date}
            onChange={(iso) => setValues((current) => ({ date: iso, amount: amountTyped ? current.amount : redeemAmountOn(data, iso) }))}
          />
        </Field>
        <Field label="Amount received (₹)" error={errors.amount} hint={hint}>
          <Input
            inputMode="decimal"
            autoFocus
            value={values.amount}
            onChange={(event) => {
              setAmountTyped(true);
              setValues((current) => ({ ...current, amount: event.target.value }));
            }}
          />
        </Field>
      </div>
    </Modal>
  );
}
