import { useState } from "react";
import { storedList } from "../../finance";
import type { Asset, JsonObject } from "../../data";
import { formatMoney, parseAmount, today } from "../../format";
import { DateInput, Field, Input, Select } from "../../ui";
import { LoanEntryDialog } from "./LoanEntryDialog";
import {
  changeDateBounds,
  owedOn,
  PREPAYMENT_AMOUNT,
  prepaymentCharge,
  type PrepaymentForm,
  prepaymentPreview,
  prepaymentRefusal,
  replaceInList,
  withEntryReplaced,
  withPrepaymentReplaced,
} from "./loanChanges";
import { loanChangeWriter } from "./saveLoanData";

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

/** Records a prepayment, or edits one, after checking it against what was owed that day. */
export function PrepaymentDialog({ row, data, index, disbursed, floating, onClose, onSaved }: LoanChangeDialogProps) {
  const entry = index === undefined ? null : (storedList(data.prepayments)[index] as JsonObject);
  const [date, setDate] = useState(String(entry?.date ?? today()));
  const [amount, setAmount] = useState(entry ? String(entry.amount ?? "") : "");
  const [effect, setEffect] = useState<"tenure" | "emi">(entry?.effect === "emi" ? "emi" : "tenure");
  const [charge, setCharge] = useState(entry?.charge ? String(entry.charge) : "");

  const base = replaceInList(data, "prepayments", "date", index);
  const owed = date ? owedOn(base, date) : 0;
  const amountCheck = (text: string) => prepaymentRefusal(text, owed);
  const accepted = amount.trim() !== "" && amountCheck(amount) === null && prepaymentCharge.check(charge) === null;
  const form: PrepaymentForm = { date, amount: accepted ? parseAmount(amount) : null, effect, charge: prepaymentCharge.accepted(charge) };
  const item = (): JsonObject => ({ date, amount: form.amount, effect, ...((form.charge ?? 0) > 0 ? { charge: form.charge } : {}) });
  const preview = accepted && date ? prepaymentPreview(base, replaceInList(base, "prepayments", "date", undefined, item()), form, today()) : [];

  const write = loanChangeWriter(row.id, onSaved);
  const save = () => write((stored) => withPrepaymentReplaced(stored, entry, item()), entry ? "Prepayment updated" : "Prepayment recorded");
  const remove = () => write((stored) => withEntryReplaced(stored, "prepayments", "date", entry), "Prepayment deleted");

  const typed = form.amount ?? 0;
  return (
    <LoanEntryDialog
      title={entry ? "Edit prepayment" : "Record a prepayment"}
      saveLabel={entry ? "Save changes" : "Record prepayment"}
      preview={preview}
      deleteQuestion="Delete this prepayment?"
      onDelete={entry ? remove : undefined}
      onSave={save}
      onClose={onClose}
    >
      <Field label="Paid on">
        <DateInput value={date} {...changeDateBounds(disbursed)} onChange={setDate} />
      </Field>
      <Field label="Amount (₹)" hint={typed >= 1000 ? `= ${formatMoney(typed)}` : `Over and above the EMI. ${formatMoney(owed)} owed then`}>
        <Input autoFocus inputMode="decimal" required={PREPAYMENT_AMOUNT} check={amountCheck} value={amount} onChange={(event) => setAmount(event.target.value)} />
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
        <Input inputMode="decimal" check={prepaymentCharge.check} value={charge} onChange={(event) => setCharge(event.target.value)} />
      </Field>
    </LoanEntryDialog>
  );
}
