import { useState } from "react";
import { type LoanPayout, type LoanTerms, loanTerms } from "../../finance";
import type { Asset, JsonObject } from "../../data";
import { formatMoney, parseAmount, today } from "../../format";
import { DateInput, Field, Input } from "../../ui";
import { LoanEntryDialog } from "./LoanEntryDialog";
import { PAYOUT_AMOUNT, PAYOUT_DATE, payoutList, payoutRefusal, payoutRoom, withPayoutChecked } from "./payouts";
import { loanChangeWriter } from "./saveLoanData";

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
  const { others, left } = payoutRoom(list, terms.principal, index);
  const amountCheck = (text: string) => payoutRefusal(text, terms.principal, others);
  // Written from what is stored now, and checked against it, so a payout saved meanwhile elsewhere is neither lost nor exceeded.
  const change = (add?: LoanPayout) => (stored: JsonObject) => withPayoutChecked(stored, loanTerms(stored) ?? terms, entry, add);

  const write = loanChangeWriter(row.id, onSaved);
  const save = () => write(change({ date, amount: Number(parseAmount(amount)) }), entry ? "Payout updated" : "Payout recorded");
  const remove = () => write(change(), "Payout deleted");

  return (
    <LoanEntryDialog
      title={entry ? "Edit payout" : "Record a payout"}
      saveLabel={entry ? "Save changes" : "Record payout"}
      deleteQuestion="Delete this payout?"
      onDelete={entry ? remove : undefined}
      deleteRefusal={list.length > 1 ? null : "A loan needs at least one payout"}
      width={440}
      onSave={save}
      onClose={onClose}
    >
      <Field label="Paid out on">
        <DateInput value={date} required={PAYOUT_DATE} onChange={setDate} />
      </Field>
      <Field label="Amount (₹)" hint={`${formatMoney(left)} of the sanction left`}>
        <Input autoFocus inputMode="decimal" required={PAYOUT_AMOUNT} check={amountCheck} value={amount} onChange={(event) => setAmount(event.target.value)} />
      </Field>
      <p className="text-[12.5px] text-muted">
        The fees paid to the college or the builder straight from the loan count too. A payout dated later can be entered now as expected.
      </p>
    </LoanEntryDialog>
  );
}
