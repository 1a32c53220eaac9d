import { useState } from "react";
import { setSymbolManually } from "../market";
import { api, errorMessage, type Instrument } from "../data";
import { Button, Field, Input, Modal } from "../ui";
import { tradingCode } from "./tradingCode";

export type NewCodeDialogProps = { inst: Instrument; onClose: () => void; onSaved: (code: string) => void };

/** A share that moved to a new trading code, told by the user; the quote service must know the code. */
export function NewCodeDialog({ inst, onClose, onSaved }: NewCodeDialogProps) {
  const [typed, setTyped] = useState("");
  const [error, setError] = useState("");
  const [busy, setBusy] = useState(false);
  const code = tradingCode(typed);

  const save = async () => {
    if (!code) return;
    setError("");
    setBusy(true);
    try {
      const [quote] = await api.quotes([code]);
      if (!quote || quote.price == null) {
        setError(`Yahoo has no price for ${code} either. Check the code on nseindia.com.`);
        return;
      }
      await setSymbolManually(inst, code);
      onSaved(code);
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
      width={460}
      title={`New trading code for ${inst.name}`}
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="primary" loading={busy} disabled={!code} onClick={() => void save()}>
            {code ? `Use ${code}` : "Use"}
          </Button>
        </>
      }
    >
      <form
        onSubmit={(event) => {
          event.preventDefault();
          void save();
        }}
      >
        <Field
          label="NSE code (or a Yahoo code)"
          error={error || undefined}
          hint={`Was ${inst.symbol ?? ""}. An NSE code like TMPV becomes TMPV.NS; the old code stays in the holding's history.`}
        >
          <Input autoFocus placeholder="TMPV" value={typed} onChange={(event) => setTyped(event.target.value)} />
        </Field>
      </form>
    </Modal>
  );
}
