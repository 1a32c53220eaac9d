import { useState } from "react";
import { addEntryChange, endPropertyEntry, type PropertyEntry, propertyEntryAmountOn } from "../../finance";
import { errorMessage } from "../../data";
import { formatDate, formatMoney, formatSignedMoney, parseAmount, today } from "../../format";
import { Button, DateInput, Field, Input, Modal } from "../../ui";
import { costKindLabel } from "./costEntryForm";
import { perPeriodWord } from "./costPeriods";
import { DialogError } from "./DialogError";
import { useLedgerWrite } from "./useLedgerWrite";

/** Ends a recurring cost, or changes its amount from a date on. */
export function StopOrChangeDialog({ entry, mode, onClose }: { entry: PropertyEntry; mode: "stop" | "change"; onClose: () => void }) {
  const write = useLedgerWrite();
  const now = today();
  const [date, setDate] = useState(now);
  const [amount, setAmount] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const label = costKindLabel(entry.kind);
  const current = propertyEntryAmountOn(entry, now);
  const typed = parseAmount(amount) ?? 0;

  const save = async () => {
    if (!date || date < entry.date) return setError(`Pick a date after ${formatDate(entry.date)}`);
    if (mode === "change" && !(typed > 0)) return setError("Enter the new amount");
    setError(null);
    setSaving(true);
    try {
      if (mode === "stop") await write(() => endPropertyEntry(entry, date), `${label} stopped`);
      else await write(() => addEntryChange(entry, date, typed), date < now ? "Changed: past months updated" : "Change saved");
      onClose();
    } catch (failure) {
      setError(errorMessage(failure));
    } finally {
      setSaving(false);
    }
  };

  return (
    <Modal
      open
      onClose={onClose}
      title={`${mode === "stop" ? "Stop" : "Change"} ${label.toLowerCase()}`}
      width={440}
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="primary" loading={saving} onClick={() => void save()}>
            {mode === "stop" ? "Stop" : "Save change"}
          </Button>
        </>
      }
    >
      <div className="flex flex-col gap-3">
        <Field label={mode === "stop" ? "Last paid on or before" : "From"}>
          <DateInput value={date} min={entry.date} onChange={setDate} />
        </Field>
        {mode === "stop" ? (
          <p className="text-[12.5px] text-muted">Nothing is added after this date. The months already paid stay.</p>
        ) : (
          <>
            <Field
              label="New amount (₹)"
              hint={
                typed > 0
                  ? `${formatSignedMoney(typed - current, true)} on ${formatMoney(current)}`
                  : `Now ${formatMoney(current)} ${perPeriodWord(entry.frequency)}`
              }
            >
              <Input autoFocus inputMode="decimal" value={amount} onChange={(event) => setAmount(event.target.value)} />
            </Field>
            <p className="text-[12.5px] text-muted">Every due date from then on uses the new amount, including past ones.</p>
          </>
        )}
        <DialogError error={error} />
      </div>
    </Modal>
  );
}
