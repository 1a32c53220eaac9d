import { useState } from "react";
import { assetTypeOf, type ManualHolding } from "../finance";
import { errorMessage, saveAsset } from "../data";
import { today } from "../format";
import { Button, DateInput, Field, Input, Modal } from "../ui";
import { parseAssetData } from "./assetRecord";
import { closeDefaults, closedAssetInput, readClosing } from "./closeAsset";

export type CloseAssetDialogProps = { holding: ManualHolding; onClose: () => void; onSaved: () => void };

/** Closes any manual asset but a deposit: a loan repaid, a policy ended, gold sold. */
export function CloseAssetDialog({ holding, onClose, onSaved }: CloseAssetDialogProps) {
  const type = assetTypeOf(holding.asset.type)!;
  const close = type.close ?? { action: "Close", done: "Closed", amount: null };
  const asksAmount = close.amount !== null;
  const date = today();
  const [values, setValues] = useState(() => closeDefaults(type, holding, date));
  const [error, setError] = useState("");
  const [busy, setBusy] = useState(false);

  const save = async () => {
    const reading = readClosing(close.done, values.date, asksAmount ? values.amount : "");
    if ("error" in reading) {
      setError(reading.error);
      return;
    }
    setError("");
    setBusy(true);
    try {
      // The stored row, not the holding's parsed data, so that nothing the valuation added is written back.
      await saveAsset(closedAssetInput(holding.asset, parseAssetData(holding.asset), reading.closed));
      onSaved();
    } catch (failure) {
      setError(errorMessage(failure));
    } finally {
      setBusy(false);
    }
  };

  return (
    <Modal
      open
      onClose={onClose}
      width={440}
      title={`${close.action}: ${holding.asset.name}`}
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="primary" loading={busy} onClick={() => void save()}>
            {close.action}
          </Button>
        </>
      }
    >
      <div className="flex flex-col gap-4">
        <p className="text-[13px] text-ink-2">
          It moves to the {close.done.toLowerCase()} list and stops counting in your net worth. Its history stays, and you can reopen it.
        </p>
        <Field label={`${close.done} on`}>
          <DateInput value={values.date} max={date} onChange={(iso) => setValues((current) => ({ ...current, date: iso }))} />
        </Field>
        {asksAmount && (
          <Field
            label={`${close.amount} (₹)`}
            optional
            hint="Counts as money taken out"
          >
            <Input inputMode="decimal" value={values.amount} onChange={(event) => setValues((current) => ({ ...current, amount: event.target.value }))} />
          </Field>
        )}
        {error && <p className="text-[13px] text-loss">{error}</p>}
      </div>
    </Modal>
  );
}
