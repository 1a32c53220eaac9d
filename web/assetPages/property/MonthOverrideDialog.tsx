import { useState } from "react";
import { finiteOrZero, type PropertyEntry, propertyEntryAmountOn, setEntryOverride } from "../../finance";
import { formatMoney, formatMonth } from "../../format";
import { ActionButton, Field, FormDialog, Input } from "../../ui";
import { costKindLabel } from "./costEntryForm";
import { MONTH_PAID, monthAmount } from "./propertyRules";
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
  const monthName = formatMonth(month);

  const put = async (value: number | null, done: string) => {
    await write(() => setEntryOverride(entry, month, value), done);
    onClose();
  };

  return (
    <FormDialog
      title={`${costKindLabel(entry.kind)} · ${monthName}`}
      submitLabel="Save"
      width={440}
      className="flex flex-col gap-3"
      onSubmit={() => {
        // The regular amount typed back is no correction: the month follows the cost's later changes of amount.
        const paid = monthAmount.read(amount);
        return paid === regular ? put(null, hasOverride ? "Back to the regular amount" : "No change") : put(paid, "Month corrected");
      }}
      onClose={onClose}
    >
      <Field label="Paid this time (₹)" hint={`Regular amount: ${formatMoney(regular)}`}>
        <Input autoFocus inputMode="decimal" required={MONTH_PAID} check={monthAmount.check} value={amount} onChange={(event) => setAmount(event.target.value)} />
      </Field>
      <p className="text-[12.5px] text-muted">{`Changes only ${monthName}. To change it from now on, use Change amount instead.`}</p>
      {(hasOverride || !skipped) && (
        <div className="flex gap-2">
          {hasOverride && (
            <ActionButton variant="ghost" onClick={() => put(null, "Back to the regular amount")}>
              {`Use regular ${formatMoney(regular)}`}
            </ActionButton>
          )}
          {!skipped && (
            <ActionButton variant="ghost" onClick={() => put(0, "Month skipped")}>
              Skip this month
            </ActionButton>
          )}
        </div>
      )}
    </FormDialog>
  );
}
