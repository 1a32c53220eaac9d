import { useState } from "react";
import { storedList } from "../../finance";
import { type Asset, errorMessage, type JsonObject } from "../../shell/data";
import { formatMoney, parseAmount, today } from "../../shell/format";
import { Button, DateInput, Field, Input, Modal, Select, useConfirm } from "../../ui";
import { DialogError } from "../property/DialogError";
import { owedOn, type PrepaymentForm, prepaymentError, prepaymentPreview, replaceInList } from "./loanChanges";
import { saveLoanData } from "./saveLoanData";

export type LoanChangeDialogProps = {
  row: Asset;
  data: JsonObject;
  /** The entry edited; none records a new one. */
  index?: number;
  /** The first payout's date: nothing is recorded before it. */
  disbursed: string;
  floating: boolean;
  onClose: () => void;
  onSaved: (toast: string) => void;
};

const numberOrNull = (text: string) => (text.trim() === "" ? null : parseAmount(text));

/** Records a prepayment, or edits one, after checking it against what was owed that day. */
export function PrepaymentDialog({ row, data, index, disbursed, floating, onClose, onSaved }: LoanChangeDialogProps) {
  const confirm = useConfirm();
  const entry = index === undefined ? null : storedList(data.prepayments)[index];
  const [date, setDate] = useState(String(entry?.date ?? today()));
  const [amount, setAmount] = useState(entry ? String(entry.amount ?? "") : "");
  const [effect, setEffect] = useState<"tenure" | "emi">(entry?.effect === "emi" ? "emi" : "tenure");
  const [charge, setCharge] = useState(entry?.charge ? String(entry.charge) : "");
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  const form: PrepaymentForm = { date, amount: numberOrNull(amount), effect, charge: numberOrNull(charge) };
  const base = replaceInList(data, "prepayments", "date", index);
  const owed = date ? owedOn(base, date) : 0;
  const item = (): JsonObject => ({ date, amount: form.amount, effect, ...((form.charge ?? 0) > 0 ? { charge: form.charge } : {}) });
  const candidate = (form.amount ?? 0) > 0 && date ? replaceInList(base, "prepayments", "date", undefined, item()) : null;
  const preview = candidate ? prepaymentPreview(base, candidate, form, today()) : [];

  const write = async (change: (stored: JsonObject) => JsonObject, done: string) => {
    setSaving(true);
    try {
      await saveLoanData(row, change);
      onSaved(done);
    } catch (failure) {
      setError(errorMessage(failure));
    } finally {
      setSaving(false);
    }
  };

  const save = () => {
    const found = prepaymentError(form, disbursed, owed);
    setError(found);
    if (found) return;
    void write((stored) => replaceInList(stored, "prepayments", "date", index, item()), entry ? "Prepayment updated" : "Prepayment recorded");
  };

  const remove = async () => {
    if (!(await confirm({ title: "Delete this prepayment?", confirm: "Delete", danger: true }))) return;
    void write((stored) => replaceInList(stored, "prepayments", "date", index), "Prepayment deleted");
  };

  const typed = form.amount ?? 0;
  return (
    <Modal
      open
      onClose={onClose}
      title={entry ? "Edit prepayment" : "Record a prepayment"}
      width={520}
      footer={
        <>
          {entry && (
            <Button variant="danger" className="mr-auto" onClick={() => void remove()}>
              Delete
            </Button>
          )}
          <Button variant="ghost" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="primary" loading={saving} onClick={save}>
            {entry ? "Save changes" : "Record prepayment"}
          </Button>
        </>
      }
    >
      <form
        className="flex flex-col gap-3"
        onSubmit={(event) => {
          event.preventDefault();
          save();
        }}
      >
        <Field label="Paid on">
          <DateInput value={date} min={disbursed} onChange={setDate} />
        </Field>
        <Field label="Amount (₹)" hint={typed >= 1000 ? `= ${formatMoney(typed)}` : `Over and above the EMI. ${formatMoney(owed)} owed then`}>
          <Input autoFocus inputMode="decimal" value={amount} onChange={(event) => setAmount(event.target.value)} />
        </Field>
        <Field label="What the bank did with it">
          <Select value={effect} onChange={(event) => setEffect(event.target.value === "emi" ? "emi" : "tenure")}>
            <option value="tenure">Ended the loan sooner</option>
            <option value="emi">Lowered the EMI</option>
          </Select>
        </Field>
        <Field
          label="Charge paid (₹)"
          optional
          hint={floating ? "Floating-rate loans to individuals carry none" : "Fixed-rate loans often charge 2–4%, plus GST"}
        >
          <Input inputMode="decimal" value={charge} onChange={(event) => setCharge(event.target.value)} />
        </Field>
        {preview.length > 0 && (
          <ul className="rounded-lg bg-soft px-3 py-2 text-[12.5px] text-ink-2">
            {preview.map((line) => (
              <li key={line}>{line}</li>
            ))}
          </ul>
        )}
        <DialogError error={error} />
      </form>
    </Modal>
  );
}
