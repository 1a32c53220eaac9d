import { useState } from "react";
import { setSymbolManually } from "../market";
import { api, type Instrument } from "../data";
import { Field, FormDialog, Input } from "../ui";
import { tradingCode } from "./tradingCode";

export type NewCodeDialogProps = { inst: Instrument; onClose: () => void; onSaved: (code: string) => void };

/** A share that moved to a new trading code, told by the user; the quote service must know the code. */
export function NewCodeDialog({ inst, onClose, onSaved }: NewCodeDialogProps) {
  const [typed, setTyped] = useState("");
  const code = tradingCode(typed);

  const save = async () => {
    const [quote] = await api.quotes([code]);
    if (!quote || quote.price == null) throw new Error(`Yahoo has no price for ${code} either. Check the code on nseindia.com.`);
    await setSymbolManually(inst, code);
    onSaved(code);
  };

  return (
    <FormDialog
      width={460}
      className="flex flex-col gap-4"
      title={`New trading code for ${inst.name}`}
      submitLabel={code ? `Use ${code}` : "Use"}
      submitDisabled={!code}
      onSubmit={save}
      onClose={onClose}
    >
      <Field
        label="NSE code (or a Yahoo code)"
        showsFailure
        hint={`Was ${inst.symbol ?? ""}. An NSE code like TMPV becomes TMPV.NS; the old code stays in the holding's history.`}
      >
        <Input autoFocus placeholder="TMPV" value={typed} onChange={(event) => setTyped(event.target.value)} />
      </Field>
    </FormDialog>
  );
}
