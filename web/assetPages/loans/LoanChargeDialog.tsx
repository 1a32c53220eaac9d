import { useState } from "react";
import { loanChargeKinds, storedList } from "../../finance";
import { type JsonObject, sameValue } from "../../data";
import { formatMoney, today } from "../../format";
import { DateInput, Field, Input, Select } from "../../ui";
import { CHARGE_AMOUNT, CHARGE_DATE, chargeAmount, type ChargeForm, chargeItem, withEntryReplaced } from "./loanChanges";
import { LoanEntryDialog } from "./LoanEntryDialog";
import type { LoanChangeDialogProps } from "./PrepaymentDialog";
import { loanChangeWriter } from "./saveLoanData";

// Prepayment charges are entered with the prepayment they belong to.
const kinds = loanChargeKinds.filter((kind) => kind.value !== "prepayment_charge");

/** Adds a fee or charge to the loan, or edits one. */
export function LoanChargeDialog({ row, data, index, disbursed, onClose, onSaved }: LoanChangeDialogProps) {
  const stored = storedList(data.charges);
  const entry = index === undefined ? null : (stored[index] as JsonObject);
  const [opened] = useState<ChargeForm>(() => ({
    date: String(entry?.date ?? (stored.length === 0 ? disbursed : today())),
    kind: String(entry?.kind ?? "processing_fee"),
    amount: entry ? Number(entry.amount) : null,
    financed: entry?.financed === true,
    note: String(entry?.note ?? ""),
  }));
  const [form, setForm] = useState<ChargeForm>(opened);
  const [amountText, setAmountText] = useState(entry ? String(entry.amount ?? "") : "");
  const amount = chargeAmount.accepted(amountText);

  const write = loanChangeWriter(row.id, onSaved);
  // A charge saved as it opened is no change: the entry stays as stored, in its place (still refused when it is gone).
  const save = () => {
    const item = chargeItem({ ...form, amount: chargeAmount.read(amountText) });
    const unchanged = entry && sameValue(item, chargeItem(opened));
    return write((was) => (unchanged ? (withEntryReplaced(was, "charges", "date", entry), was) : withEntryReplaced(was, "charges", "date", entry, item)), entry ? "Charge updated" : "Charge added");
  };
  const remove = () => write((was) => withEntryReplaced(was, "charges", "date", entry), "Charge deleted");

  return (
    <LoanEntryDialog
      title={entry ? "Edit charge" : "Add a fee or charge"}
      saveLabel={entry ? "Save changes" : "Add charge"}
      deleteQuestion="Delete this charge?"
      onDelete={entry ? remove : undefined}
      onSave={save}
      onClose={onClose}
    >
      <Field label="What" hint={kinds.find((kind) => kind.value === form.kind)?.hint}>
        <Select
          value={form.kind}
          onChange={(event) => setForm({ ...form, kind: event.target.value, financed: event.target.value === "insurance" && form.financed })}
        >
          {kinds.map((kind) => (
            <option key={kind.value} value={kind.value}>
              {kind.label}
            </option>
          ))}
        </Select>
      </Field>
      <Field label="Paid on">
        <DateInput value={form.date} required={CHARGE_DATE} onChange={(date) => setForm({ ...form, date })} />
      </Field>
      <Field label="Amount (₹)" hint={(amount ?? 0) >= 1000 ? `= ${formatMoney(amount ?? 0)}` : "Including GST"}>
        <Input autoFocus inputMode="decimal" required={CHARGE_AMOUNT} check={chargeAmount.check} value={amountText} onChange={(event) => setAmountText(event.target.value)} />
      </Field>
      <label className="flex items-start gap-2 text-[13px] text-ink">
        <input type="checkbox" className="mt-0.5" checked={form.financed} onChange={(event) => setForm({ ...form, financed: event.target.checked })} />
        <span>
          Added to the loan amount, not paid from my pocket
          <span className="block text-[12px] text-muted">
            Common for a single-premium loan insurance. It is repaid inside the EMIs and earns interest too.
          </span>
        </span>
      </label>
      <Field label="Note" optional>
        <Input value={form.note} onChange={(event) => setForm({ ...form, note: event.target.value })} />
      </Field>
    </LoanEntryDialog>
  );
}
