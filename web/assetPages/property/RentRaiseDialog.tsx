import { useState } from "react";
import { addIncomeRaise, type IncomeRecord } from "../../finance";
import { errorMessage } from "../../data";
import { formatMoney, formatPct, parseAmount } from "../../format";
import { Button, DateInput, Field, Input, Modal } from "../../ui";
import { DialogError } from "./DialogError";
import { raiseChange, raiseDefaults, raiseError } from "./rentTerms";
import { useLedgerWrite } from "./useLedgerWrite";

export function RentRaiseDialog({ rent, date, onClose }: { rent: IncomeRecord; date: string; onClose: () => void }) {
  const write = useLedgerWrite();
  const defaults = raiseDefaults(rent, date);
  const [from, setFrom] = useState(defaults.from);
  const [amount, setAmount] = useState(defaults.amount);
  const [error, setError] = useState<string | null>(null);
  const typed = parseAmount(amount) ?? 0;
  const change = raiseChange(rent, from, typed);
  const tenant = typeof rent.meta.tenant === "string" && rent.meta.tenant ? rent.meta.tenant : "the tenant";

  const save = async () => {
    const found = raiseError(rent, from, amount);
    setError(found);
    if (found) return;
    try {
      await write(() => addIncomeRaise(rent.id, from, typed), "Raise recorded");
      onClose();
    } catch (failure) {
      setError(errorMessage(failure));
    }
  };

  return (
    <Modal
      open
      onClose={onClose}
      title={`Raise for ${tenant}`}
      width={440}
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="primary" onClick={() => void save()}>
            Record raise
          </Button>
        </>
      }
    >
      <form
        className="flex flex-col gap-3"
        onSubmit={(event) => {
          event.preventDefault();
          void save();
        }}
      >
        <Field label="From">
          <DateInput value={from} onChange={setFrom} />
        </Field>
        <Field label="New rent (₹)">
          <Input autoFocus inputMode="decimal" value={amount} onChange={(event) => setAmount(event.target.value)} />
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
        <DialogError error={error} />
      </form>
    </Modal>
  );
}
