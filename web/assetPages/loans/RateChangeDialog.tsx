import { useState } from "react";
import { loanRateOn, loanTerms, storedList } from "../../finance";
import type { JsonObject } from "../../data";
import { addDays, formatMoney, parseAmount, today } from "../../format";
import { DateInput, Field, Input, Select } from "../../ui";
import { rateChangeError, type RateChangeForm, rateChangePreview, replaceInList } from "./loanChanges";
import { LoanEntryDialog } from "./LoanEntryDialog";
import type { LoanChangeDialogProps } from "./PrepaymentDialog";
import { useLoanDataWrite } from "./useLoanDataWrite";

/** Records a change of the loan's rate, previewing its effect on the end date, the EMI and the interest. */
export function RateChangeDialog({ row, data, index, disbursed, onClose, onSaved }: LoanChangeDialogProps) {
  const entry = index === undefined ? null : storedList(data.rate_changes)[index];
  const [from, setFrom] = useState(String(entry?.from ?? today()));
  const [rate, setRate] = useState(entry ? String(entry.rate ?? "") : "");
  const [effect, setEffect] = useState<"tenure" | "emi">(entry?.effect === "emi" ? "emi" : "tenure");
  const [emi, setEmi] = useState(entry?.emi ? String(entry.emi) : "");
  const { error, setError, saving, write } = useLoanDataWrite(row, onSaved);

  const form: RateChangeForm = { from, rate: parseAmount(rate), effect, emi: parseAmount(emi) };
  const base = replaceInList(data, "rate_changes", "from", index);
  const baseTerms = loanTerms(base);
  const before = baseTerms && from ? loanRateOn(baseTerms, addDays(from, -1)) : null;
  const item = (): JsonObject => ({ from, rate: form.rate, effect, ...(effect === "emi" && (form.emi ?? 0) > 0 ? { emi: form.emi } : {}) });
  const candidate = form.rate !== null && form.rate >= 0 && from ? replaceInList(base, "rate_changes", "from", undefined, item()) : null;
  const preview = candidate ? rateChangePreview(base, candidate, form) : [];
  const step = before !== null && form.rate !== null ? form.rate - before : null;

  const save = () => {
    const found = rateChangeError(form.rate, from, disbursed);
    setError(found);
    if (found) return;
    void write((stored) => replaceInList(stored, "rate_changes", "from", index, item()), entry ? "Rate change updated" : "Rate change recorded");
  };

  const remove = () => {
    void write((stored) => replaceInList(stored, "rate_changes", "from", index), "Rate change deleted");
  };

  const beforeHint =
    before === null ? undefined : `${Number(before.toFixed(2))}% before this${step === null ? "" : `: ${step >= 0 ? "+" : "−"}${Math.abs(step).toFixed(2)} points`}`;
  return (
    <LoanEntryDialog
      title={entry ? "Edit rate change" : "The rate changed"}
      saveLabel={entry ? "Save changes" : "Record rate change"}
      saving={saving}
      error={error}
      preview={preview}
      deleteQuestion="Delete this rate change?"
      onDelete={entry ? remove : undefined}
      onSave={save}
      onClose={onClose}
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
    </LoanEntryDialog>
  );
}
