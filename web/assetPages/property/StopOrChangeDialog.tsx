import { useState } from "react";
import { addEntryChange, endPropertyEntry, type PropertyEntry, propertyEntryAmountOn } from "../../finance";
import { formatMoney, formatSignedMoney, today } from "../../format";
import { DateInput, Field, FormDialog, Input } from "../../ui";
import { costKindLabel } from "./costEntryForm";
import { perPeriodWord } from "./costPeriods";
import { afterFirstDue, NEW_AMOUNT, newAmount } from "./propertyRules";
import { useLedgerWrite } from "./useLedgerWrite";

/** Ends a recurring cost, or changes its amount from a date on. */
export function StopOrChangeDialog({ entry, mode, onClose }: { entry: PropertyEntry; mode: "stop" | "change"; onClose: () => void }) {
  const write = useLedgerWrite();
  const now = today();
  const [date, setDate] = useState(now);
  const [amount, setAmount] = useState("");
  const label = costKindLabel(entry.kind);
  const current = propertyEntryAmountOn(entry, now);
  const typed = newAmount.accepted(amount) ?? 0;

  const save = async () => {
    if (mode === "stop") await write(() => endPropertyEntry(entry, date), `${label} stopped`);
    else await write(() => addEntryChange(entry, date, newAmount.read(amount)!), date < now ? "Changed: past months updated" : "Change saved");
    onClose();
  };

  return (
    <FormDialog
      title={`${mode === "stop" ? "Stop" : "Change"} ${label.toLowerCase()}`}
      submitLabel={mode === "stop" ? "Stop" : "Save change"}
      width={440}
      className="flex flex-col gap-3"
      onSubmit={save}
      onClose={onClose}
    >
      <Field label={mode === "stop" ? "Last paid on or before" : "From"}>
        <DateInput value={date} {...afterFirstDue(entry.date)} onChange={setDate} />
      </Field>
      {mode === "stop" ? (
        <p className="text-[12.5px] text-muted">Nothing is added after this date. The months already paid stay.</p>
      ) : (
        <>
          <Field
            label="New amount (₹)"
            hint={typed > 0 ? `${formatSignedMoney(typed - current, true)} on ${formatMoney(current)}` : `Now ${formatMoney(current)} ${perPeriodWord(entry.frequency)}`}
          >
            <Input autoFocus inputMode="decimal" required={NEW_AMOUNT} check={newAmount.check} value={amount} onChange={(event) => setAmount(event.target.value)} />
          </Field>
          <p className="text-[12.5px] text-muted">Every due date from then on uses the new amount, including past ones.</p>
        </>
      )}
    </FormDialog>
  );
}
