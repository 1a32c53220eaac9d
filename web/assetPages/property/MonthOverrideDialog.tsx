import { useState } from "react";
import { finiteOrZero, type PropertyEntry, propertyEntryAmountOn, setEntryOverride } from "../../finance";
import { errorMessage } from "../../data";
import { formatMoney, formatMonth, parseAmount } from "../../format";
import { Button, Field, Input, Modal } from "../../ui";
import { costKindLabel } from "./costEntryForm";
import { DialogError } from "./DialogError";
import { useLedgerWrite } from "./useLedgerWrite";

/** Corrects or skips one due date of a recurring cost. */
export function MonthOverrideDialog({ entry, date, onClose }: { entry: PropertyEntry; date: string; onClose: () => void }) {
  const write = useLedgerWrite();
  const month = date.slice(0, 7);
  const regular = propertyEntryAmountOn(entry, date);
  const hasOverride = Object.hasOwn(entry.data.overrides, month);
  const override = finiteOrZero(entry.data.overrides[month]);
  const skipped = hasOverride && !(override > 0);
  const [amount, setAmount] = useState(String(override > 0 ? override : regular));
  const [error, setError] = useState<string | null>(null);
  const monthName = formatMonth(month);

  const put = async (value: number | null, done: string) => {
    try {
      await write(() => setEntryOverride(entry, month, value), done);
      onClose();
    } catch (failure) {
      setError(errorMessage(failure));
    }
  };
  const save = () => {
    const typed = parseAmount(amount) ?? 0;
    if (typed > 0) void put(typed, "Month corrected");
  };

  return (
    <Modal
      open
      onClose={onClose}
      title={`${costKindLabel(entry.kind)} · ${monthName}`}
      width={440}
      footer={
        <>
          {hasOverride && (
            <Button variant="ghost" onClick={() => void put(null, "Back to the regular amount")}>
              {`Use regular ${formatMoney(regular)}`}
            </Button>
          )}
          {!skipped && (
            <Button variant="ghost" onClick={() => void put(0, "Month skipped")}>
              Skip this month
            </Button>
          )}
          <Button variant="primary" onClick={save}>
            Save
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
        <Field label="Paid this time (₹)" hint={`Regular amount: ${formatMoney(regular)}`}>
          <Input autoFocus inputMode="decimal" value={amount} onChange={(event) => setAmount(event.target.value)} />
        </Field>
        <p className="text-[12.5px] text-muted">{`Changes only ${monthName}. To change it from now on, use Change amount instead.`}</p>
        <DialogError error={error} />
      </form>
    </Modal>
  );
}
