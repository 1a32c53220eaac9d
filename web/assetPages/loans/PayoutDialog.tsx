import { useState } from "react";
import { type LoanTerms, loanTerms } from "../../finance";
import type { Asset, JsonObject } from "../../data";
import { formatMoney, parseAmount, today } from "../../format";
import { DateInput, Field, Input } from "../../ui";
import { LoanEntryDialog } from "./LoanEntryDialog";
import { payoutError, payoutList, payoutRoom, withPayouts } from "./payouts";
import { useLoanDataWrite } from "./useLoanDataWrite";

type PayoutDialogProps = {
  row: Asset;
  data: JsonObject;
  terms: LoanTerms;
  /** The payout edited; none records a new one. */
  index?: number;
  onClose: () => void;
  onSaved: (toast: string) => void;
};

/** Records a payout of a loan paid out over time, or edits one, within what was sanctioned. */
export function PayoutDialog({ row, data, terms, index, onClose, onSaved }: PayoutDialogProps) {
  const list = payoutList(data, terms);
  const entry = index === undefined ? null : list[index];
  const [date, setDate] = useState(entry?.date ?? today());
  const [amount, setAmount] = useState(entry ? String(entry.amount) : "");
  const { error, setError, saving, write } = useLoanDataWrite(row, onSaved);
  const { others, left } = payoutRoom(list, terms.principal, index);
  // Written from what is stored now, so a payout saved meanwhile elsewhere is not lost.
  const storedList = (stored: JsonObject) => payoutList(stored, loanTerms(stored) ?? terms);

  const save = () => {
    const typed = parseAmount(amount);
    const found = payoutError(typed, date, terms.principal, others);
    setError(found);
    if (found || typed === null) return;
    void write((stored) => withPayouts(stored, storedList(stored), index, { date, amount: typed }), entry ? "Payout updated" : "Payout recorded");
  };

  const canDelete = () => {
    if (list.length > 1) return true;
    setError("A loan needs at least one payout");
    return false;
  };
  const remove = () => {
    void write((stored) => withPayouts(stored, storedList(stored), index), "Payout deleted");
  };

  return (
    <LoanEntryDialog
      title={entry ? "Edit payout" : "Record a payout"}
      saveLabel={entry ? "Save changes" : "Record payout"}
      saving={saving}
      error={error}
      deleteQuestion="Delete this payout?"
      onDelete={entry ? remove : undefined}
      canDelete={canDelete}
      width={440}
      onSave={save}
      onClose={onClose}
    >
      <Field label="Paid out on">
        <DateInput value={date} onChange={setDate} />
      </Field>
      <Field label="Amount (₹)" hint={`${formatMoney(left)} of the sanction left`}>
        <Input autoFocus inputMode="decimal" value={amount} onChange={(event) => setAmount(event.target.value)} />
      </Field>
      <p className="text-[12.5px] text-muted">
        The fees paid to the college or the builder straight from the loan count too. A payout dated later can be entered now as expected.
      </p>
    </LoanEntryDialog>
  );
}
