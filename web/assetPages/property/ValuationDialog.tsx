import { useState } from "react";
import { editPropertyValue, savePropertyValue } from "../../finance";
import { formatMoney, today } from "../../format";
import { DateInput, Field, FormDialog, Input, Select } from "../../ui";
import { PROPERTY_VALUE, propertyValue, valuationDateBounds } from "./propertyRules";
import { useLedgerWrite } from "./useLedgerWrite";
import { type ValuationRow, valuationSources } from "./valuationRows";

/** Adds a valuation, or edits one; moving a valuation to another date is one write. `purchased`: the date it was bought, when recorded. */
export function ValuationDialog({
  assetId,
  editing,
  purchased,
  onClose,
}: {
  assetId: number;
  editing: ValuationRow | null;
  purchased: string | null;
  onClose: () => void;
}) {
  const write = useLedgerWrite();
  const now = today();
  const [value, setValue] = useState(editing ? String(editing.value) : "");
  const [date, setDate] = useState(editing?.date ?? now);
  const [source, setSource] = useState(editing?.source ?? valuationSources[0]);
  const typed = propertyValue.accepted(value) ?? 0;

  const save = async () => {
    const typedValue = { date, value: propertyValue.read(value)!, source };
    await write(() => (editing ? editPropertyValue(assetId, editing, typedValue) : savePropertyValue({ asset_id: assetId, ...typedValue })), "Value updated");
    onClose();
  };

  return (
    <FormDialog
      title={editing ? "Edit valuation" : "Update value"}
      submitLabel={editing ? "Save changes" : "Save value"}
      width={440}
      className="flex flex-col gap-3"
      onSubmit={save}
      onClose={onClose}
    >
      <Field label="Value (₹)" hint={typed > 0 ? `= ${formatMoney(typed)} for the whole property` : "For the whole property"}>
        <Input autoFocus inputMode="decimal" required={PROPERTY_VALUE} check={propertyValue.check} value={value} onChange={(event) => setValue(event.target.value)} />
      </Field>
      <Field label="Valued on">
        <DateInput value={date} {...valuationDateBounds(now, purchased)} onChange={setDate} />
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
    </FormDialog>
  );
}
