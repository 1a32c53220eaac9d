import { useState } from "react";
import { loanRateOn, loanTerms, storedList } from "../../finance";
import { errorMessage, type JsonObject } from "../../shell/data";
import { addDays, formatMoney, parseAmount, today } from "../../shell/format";
import { Button, DateInput, Field, Input, Modal, Select, useConfirm } from "../../ui";
import { DialogError } from "../property/DialogError";
import { rateChangeError, type RateChangeForm, rateChangePreview, replaceInList } from "./loanChanges";
import type { LoanChangeDialogProps } from "./PrepaymentDialog";
import { saveLoanData } from "./saveLoanData";

const numberOrNull = (text: string) => (text.trim() === "" ? null : parseAmount(text));

/** Records a change of the loan's rate, previewing its effect on the end date, the EMI and the interest. */
export function RateChangeDialog({ row, data, index, disbursed, onClose, onSaved }: LoanChangeDialogProps) {
  const confirm = useConfirm();
  const entry = index === undefined ? null : storedList(data.rate_changes)[index];
  const [from, setFrom] = useState(String(entry?.from ?? today()));
  const [rate, setRate] = useState(entry ? String(entry.rate ?? "") : "");
  const [effect, setEffect] = useState<"tenure" | "emi">(entry?.effect === "emi" ? "emi" : "tenure");
  const [emi, setEmi] = useState(entry?.emi ? String(entry.emi) : "");
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  const form: RateChangeForm = { from, rate: numberOrNull(rate), effect, emi: numberOrNull(emi) };
  const base = replaceInList(data, "rate_changes", "from", index);
  const baseTerms = loanTerms(base);
  const before = baseTerms && from ? loanRateOn(baseTerms, addDays(from, -1)) : null;
  const item = (): JsonObject => ({ from, rate: form.rate, effect, ...(effect === "emi" && (form.emi ?? 0) > 0 ? { emi: form.emi } : {}) });
  const candidate = form.rate !== null && form.rate >= 0 && from ? replaceInList(base, "rate_changes", "from", undefined, item()) : null;
  const preview = candidate ? rateChangePreview(base, candidate, form) : [];
  const step = before !== null && form.rate !== null ? form.rate - before : null;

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
    const found = rateChangeError(form.rate, from, disbursed);
    setError(found);
    if (found) return;
    void write((stored) => replaceInList(stored, "rate_changes", "from", index, item()), entry ? "Rate change updated" : "Rate change recorded");
  };

  const remove = async () => {
    if (!(await confirm({ title: "Delete this rate change?", confirm: "Delete", danger: true }))) return;
    void write((stored) => replaceInList(stored, "rate_changes", "from", index), "Rate change deleted");
  };

  const beforeHint =
    before === null ? undefined : `${Number(before.toFixed(2))}% before this${step === null ? "" : `: ${step >= 0 ? "+" : "−"}${Math.abs(step).toFixed(2)} points`}`;
  return (
    <Modal
      open
      onClose={onClose}
      title={entry ? "Edit rate change" : "The rate changed"}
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
            {entry ? "Save changes" : "Record rate change"}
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
        <Field label="From" hint="EMIs after this date use the new rate">
          <DateInput value={from} min={disbursed} onChange={setFrom} />
        </Field>
        <Field label="New rate (% a year)" hint={beforeHint}>
          <Input autoFocus inputMode="decimal" value={rate} onChange={(event) => setRate(event.target.value)} />
        </Field>
        <Field label="What the bank changed">
          <Select value={effect} onChange={(event) => setEffect(event.target.value === "emi" ? "emi" : "tenure")}>
            <option value="tenure">EMI stayed, end date moved</option>
            <option value="emi">EMI changed</option>
          </Select>
        </Field>
        {effect === "emi" && (
          <Field label="New EMI (₹)" optional hint={(form.emi ?? 0) >= 1000 ? `= ${formatMoney(form.emi ?? 0)}` : "Leave blank to work it out for the same end date"}>
            <Input inputMode="decimal" value={emi} onChange={(event) => setEmi(event.target.value)} />
          </Field>
        )}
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
