import { useState } from "react";
import { loanRateOn, loanTerms, storedList } from "../../finance";
import type { JsonObject } from "../../data";
import { addDays, formatMoney, today } from "../../format";
import { amountRule, DateInput, Field, Input, Select } from "../../ui";
import { changeDateBounds, NEW_RATE, rateChange, rateChangeDayRefusal, type RateChangeForm, rateChangePreview, replaceInList, withEntryReplaced } from "./loanChanges";
import { LoanEntryDialog } from "./LoanEntryDialog";
import type { LoanChangeDialogProps } from "./PrepaymentDialog";
import { loanChangeWriter } from "./saveLoanData";

const newEmi = amountRule();

/** Records a change of the loan's rate, previewing its effect on the end date, the EMI and the interest. */
export function RateChangeDialog({ row, data, index, disbursed, onClose, onSaved }: LoanChangeDialogProps) {
  const entry = index === undefined ? null : (storedList(data.rate_changes)[index] as JsonObject);
  const [from, setFrom] = useState(String(entry?.from ?? today()));
  const [rate, setRate] = useState(entry ? String(entry.rate ?? "") : "");
  const [effect, setEffect] = useState<"tenure" | "emi">(entry?.effect === "emi" ? "emi" : "tenure");
  const [emi, setEmi] = useState(entry?.emi ? String(entry.emi) : "");

  // The preview and the save take only what the fields accept: a refused rate or EMI draws nothing.
  const form: RateChangeForm = { from, rate: rateChange.accepted(rate), effect, emi: newEmi.accepted(emi) };
  const base = replaceInList(data, "rate_changes", "from", index);
  const baseTerms = loanTerms(base);
  const before = baseTerms && from ? loanRateOn(baseTerms, addDays(from, -1)) : null;
  const item = (): JsonObject => ({ from, rate: form.rate, effect, ...(effect === "emi" && (form.emi ?? 0) > 0 ? { emi: form.emi } : {}) });
  const emiAccepted = effect !== "emi" || newEmi.check(emi) === null;
  const candidate = form.rate !== null && emiAccepted && from ? replaceInList(base, "rate_changes", "from", undefined, item()) : null;
  const preview = candidate ? rateChangePreview(base, candidate, form) : [];
  const step = before !== null && form.rate !== null ? form.rate - before : null;

  const write = loanChangeWriter(row.id, onSaved);
  const save = () => write((stored) => withEntryReplaced(stored, "rate_changes", "from", entry, item()), entry ? "Rate change updated" : "Rate change recorded");
  const remove = () => write((stored) => withEntryReplaced(stored, "rate_changes", "from", entry), "Rate change deleted");

  const beforeHint =
    before === null ? undefined : `${Number(before.toFixed(2))}% before this${step === null ? "" : `: ${step >= 0 ? "+" : "−"}${Math.abs(step).toFixed(2)} points`}`;
  return (
    <LoanEntryDialog
      title={entry ? "Edit rate change" : "The rate changed"}
      saveLabel={entry ? "Save changes" : "Record rate change"}
      preview={preview}
      deleteQuestion="Delete this rate change?"
      onDelete={entry ? remove : undefined}
      onSave={save}
      onClose={onClose}
    >
      <Field label="From" hint="EMIs after this date use the new rate">
        <DateInput value={from} {...changeDateBounds(disbursed)} check={(iso) => rateChangeDayRefusal(base, iso)} onChange={setFrom} />
      </Field>
      <Field label="New rate (% a year)" hint={beforeHint}>
        <Input autoFocus inputMode="decimal" required={NEW_RATE} check={rateChange.check} value={rate} onChange={(event) => setRate(event.target.value)} />
      </Field>
      <Field label="What the bank changed">
        <Select value={effect} onChange={(event) => setEffect(event.target.value === "emi" ? "emi" : "tenure")}>
          <option value="tenure">EMI stayed, end date moved</option>
          <option value="emi">EMI changed</option>
        </Select>
      </Field>
      {effect === "emi" && (
        <Field label="New EMI (₹)" optional hint={(form.emi ?? 0) >= 1000 ? `= ${formatMoney(form.emi ?? 0)}` : "Leave blank to work it out for the same end date"}>
          <Input inputMode="decimal" check={newEmi.check} value={emi} onChange={(event) => setEmi(event.target.value)} />
        </Field>
      )}
    </LoanEntryDialog>
  );
}
