import { useState } from "react";
import { assetTypeOf, type ManualHolding } from "../finance";
import { editAssetAs } from "../data";
import { today } from "../format";
import { DateInput, Field, FormDialog, Input } from "../ui";
import { closeDefaults, closedChange, closingAmountCheck, readClosing } from "./closeAsset";

export type CloseAssetDialogProps = { holding: ManualHolding; onClose: () => void; onSaved: () => void };

/** Closes any manual asset but a deposit: a loan repaid, a policy ended, gold sold. */
export function CloseAssetDialog({ holding, onClose, onSaved }: CloseAssetDialogProps) {
  const type = assetTypeOf(holding.asset.type)!;
  const close = type.close ?? { action: "Close", done: "Closed", amount: null };
  const asksAmount = close.amount !== null;
  const date = today();
  const [values, setValues] = useState(() => closeDefaults(type, holding, date));

  const save = async () => {
    const reading = readClosing(close.done, values.date, asksAmount ? values.amount : "");
    // The fields refuse all that `readClosing` does; what is left here is a fault to show, never to pass over.
    if ("error" in reading) throw new Error(reading.error);
    await editAssetAs(holding.asset, closedChange(reading.closed));
    onSaved();
  };

  return (
    <FormDialog width={440} title={`${close.action}: ${holding.asset.name}`} submitLabel={close.action} onSubmit={save} onClose={onClose} className="flex flex-col gap-4">
      <p className="text-[13px] text-ink-2">
        It moves to the {close.done.toLowerCase()} list and stops counting in your net worth. Its history stays, and you can reopen it.
      </p>
      <Field label={`${close.done} on`}>
        <DateInput value={values.date} required="Enter the date" max={date} onChange={(iso) => setValues((current) => ({ ...current, date: iso }))} />
      </Field>
      {asksAmount && (
        <Field label={`${close.amount} (₹)`} optional hint="Counts as money taken out">
          <Input
            inputMode="decimal"
            check={closingAmountCheck}
            value={values.amount}
            onChange={(event) => setValues((current) => ({ ...current, amount: event.target.value }))}
          />
        </Field>
      )}
    </FormDialog>
  );
}
