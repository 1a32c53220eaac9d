import { useState } from "react";
import { tdsPolicy } from "../../finance";
import { editAssetAs } from "../../data";
import { DateInput, Field, FormDialog, Input } from "../../ui";
import { CompareFirst } from "./CompareFirst";
import { redeemAmountCheck, redeemAmountOn, redeemDateRefusal, redeemDefaults, redeemedData } from "./depositTerms";
import type { DepositDialogProps } from "./RenewFdDialog";
import { depositDateBounds, depositWords } from "./renewFd";

/** Closes the deposit at what came back; it keeps its history and return. */
export function RedeemFdDialog({ holding, onClose, onSaved, onCompare }: DepositDialogProps) {
  const data = holding.data;
  const { noun, payer } = depositWords(holding.asset.type);
  const [values, setValues] = useState(() => redeemDefaults(data));
  const [amountTyped, setAmountTyped] = useState(false);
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
    await editAssetAs(
      holding.asset,
      ({ data }) => ({ is_closed: 1, data: redeemedData(data, values.date, values.amount) }),
      ({ data }) => redeemDateRefusal(data, values.date, noun),
    );
    onSaved();
  };

  return (
    <FormDialog
      width={440}
      title={`Redeem ${holding.asset.name}`}
      submitLabel="Mark redeemed"
      onSubmit={save}
      onClose={onClose}
      className="flex flex-col gap-4"
      aside={<CompareFirst start={String(data.start ?? "")} onCompare={onCompare} />}
    >
      <p className="text-[13px] text-ink-2">It leaves your net worth but keeps its history and final return.</p>
      <Field label="Redeemed on" showsFailure>
        <DateInput
          value={values.date}
          {...depositDateBounds(String(data.start ?? ""), noun)}
          onChange={(iso) => setValues((current) => ({ date: iso, amount: amountTyped ? current.amount : redeemAmountOn(data, iso) }))}
        />
      </Field>
      <Field label="Amount received (₹)" hint={hint}>
        <Input
          inputMode="decimal"
          autoFocus
          required="Enter the amount"
          check={redeemAmountCheck}
          value={values.amount}
          onChange={(event) => {
            setAmountTyped(true);
            setValues((current) => ({ ...current, amount: event.target.value }));
          }}
        />
      </Field>
    </FormDialog>
  );
}
