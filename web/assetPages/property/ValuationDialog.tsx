import { useState } from "react";
import { savePropertyValue } from "../../finance";
import { errorMessage } from "../../data";
import { formatMoney, parseAmount, today } from "../../format";
import { Button, DateInput, Field, Input, Modal, Select } from "../../ui";
import { DialogError } from "./DialogError";
import { useLedgerWrite } from "./useLedgerWrite";
import { valuationError, type ValuationRow, valuationSources } from "./valuationRows";

/** Adds a valuation, or edits one; moving a valuation to another date is one write. */
export function ValuationDialog({ assetId, editing, onClose }: { assetId: number; editing: ValuationRow | null; onClose: () => void }) {
  const write = useLedgerWrite();
  const now = today();
  const [value, setValue] = useState(editing ? String(editing.value) : "");
  const [date, setDate] = useState(editing?.date ?? now);
  const [source, setSource] = useState(editing?.source ?? valuationSources[0]);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const typed = parseAmount(value) ?? 0;

  const save = async () => {
    const found = valuationError(value, date, now);
    setError(found);
    if (found) return;
    setSaving(true);
    try {
      await write(() => savePropertyValue({ asset_id: assetId, date, value: typed, source, was: editing?.date ?? null }), "Value updated");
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
      title={editing ? "Edit valuation" : "Update value"}
      width={440}
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="primary" loading={saving} onClick={() => void save()}>
            {editing ? "Save changes" : "Save value"}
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
        <Field label="Value (₹)" hint={typed > 0 ? `= ${formatMoney(typed)} for the whole property` : "For the whole property"}>
          <Input autoFocus inputMode="decimal" value={value} onChange={(event) => setValue(event.target.value)} />
        </Field>
        <Field label="Valued on">
          <DateInput value={date} max={now} onChange={setDate} />
        </Field>
        <Field label="Source">
          <Select value={source} onChange={(event) => setSource(event.target.value)}>
            {valuationSources.map((name) => (
              <option key={name} value={name}>
                {name}
              </option>
            ))}
          </Select>
        </Field>
        <DialogError error={error} />
      </form>
    </Modal>
  );
}
