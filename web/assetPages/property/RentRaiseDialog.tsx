import { useState } from "react";
import { addIncomeRaise, type IncomeRecord } from "../../finance";
import { formatMoney, formatPct } from "../../format";
import { DateInput, Field, FormDialog, Input } from "../../ui";
import { NEW_RENT, newRent, raiseBounds } from "./propertyRules";
import { raiseChange, raiseDefaults } from "./rentTerms";
import { useLedgerWrite } from "./useLedgerWrite";

export function RentRaiseDialog({ rent, date, onClose }: { rent: IncomeRecord; date: string; onClose: () => void }) {
  const write = useLedgerWrite();
  const defaults = raiseDefaults(rent, date);
  const [from, setFrom] = useState(defaults.from);
  const [amount, setAmount] = useState(defaults.amount);
  const typed = newRent.accepted(amount) ?? 0;
  const change = raiseChange(rent, from, typed);
  const tenant = typeof rent.meta.tenant === "string" && rent.meta.tenant ? rent.meta.tenant : "the tenant";

  const save = async () => {
    await write(() => addIncomeRaise(rent.id, from, newRent.read(amount)!), "Raise recorded");
    onClose();
  };

  return (
    <FormDialog title={`Raise for ${tenant}`} submitLabel="Record raise" width={440} className="flex flex-col gap-3" onSubmit={save} onClose={onClose}>
      <Field label="From">
        <DateInput value={from} {...raiseBounds(rent.start)} onChange={setFrom} />
      </Field>
      <Field label="New rent (₹)">
        <Input autoFocus inputMode="decimal" required={NEW_RENT} check={newRent.check} value={amount} onChange={(event) => setAmount(event.target.value)} />
      </Field>
      <p className="text-[12.5px] text-muted">
        {typed > 0 && change.pct !== null ? (
          <>
            {`From ${formatMoney(change.before)} to ${formatMoney(typed)}: `}
            <span className={change.pct >= 0 ? "text-primary" : "text-loss"}>{`${change.pct >= 0 ? "+" : "−"}${formatPct(Math.abs(change.pct))}`}</span>
          </>
        ) : (
          `Rent before this: ${formatMoney(change.before)}`
        )}
      </p>
    </FormDialog>
  );
}
