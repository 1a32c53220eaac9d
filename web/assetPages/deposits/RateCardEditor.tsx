import { Plus } from "lucide-react";
import { useState } from "react";
import { type Bank, latestCard, type RateCard, type RateScheme, type UserRateCard } from "../../finance";
import { today } from "../../format";
import { Button, DateInput, Field, FormDialog, Input, SegmentedControl, Select } from "../../ui";
import { defaultEditorRows, type EditorForm, type EditorRow, editorCard, editorRowsOf } from "./rateCardEditor";

export type RateCardEditorProps = {
  /** The bank's key (or a new bank's name), scheme and date to start from. */
  start: { bank: string; newBankName: string | null; scheme: RateScheme };
  banks: readonly Bank[];
  /** A card being corrected: its date and rows start the form. */
  initialCard?: RateCard;
  onCancel: () => void;
  onSave: (card: UserRateCard) => Promise<void>;
};

const anotherBank = "__another__";
export const schemeOptions = [
  { value: "domestic" as const, label: "Domestic / NRO" },
  { value: "nre" as const, label: "NRE" },
];
const emptyRow: EditorRow = { from: "", to: "", toExclusive: false, rate: "", special: "" };

/** A bank that has cards starts from its newest one of the scheme, so only what moved needs typing. */
function rowsFor(banks: readonly Bank[], bank: string, scheme: RateScheme): EditorRow[] {
  const newest = latestCard(banks.find((candidate) => candidate.bank === bank), scheme);
  return newest && newest.slabs.length > 0 ? editorRowsOf(newest.slabs) : defaultEditorRows;
}

/** Adds a rate card the user copied from a bank's site, or corrects one of the user's cards. */
export function RateCardEditor({ start, banks, initialCard, onCancel, onSave }: RateCardEditorProps) {
  const known = banks.some((bank) => bank.bank === start.bank) && start.newBankName === null;
  const [form, setForm] = useState<EditorForm>(() => ({
    bank: known ? start.bank : "",
    newBankName: known ? null : (start.newBankName ?? ""),
    effective: initialCard?.effective ?? today(),
    scheme: start.scheme,
    rows: initialCard ? editorRowsOf(initialCard.slabs) : rowsFor(banks, start.bank, start.scheme),
  }));
  const setRow = (i: number, change: Partial<EditorRow>) => setForm((current) => ({ ...current, rows: current.rows.map((row, j) => (j === i ? { ...row, ...change } : row)) }));

  const save = async () => {
    const card = editorCard(form, today());
    // One sentence at a time, at the foot of the form under the table; it goes as soon as anything is typed.
    if (typeof card === "string") throw new Error(card);
    await onSave(card);
  };

  return (
    <FormDialog width={720} title={initialCard ? "Edit a rate card" : "Add a rate card"} submitLabel="Save card" onSubmit={save} onClose={onCancel} className="flex flex-col gap-4">
      <p className="text-[13px] text-ink-2">
        Copy the general (not senior-citizen) rates for the smallest amount band from the bank's site. Lengths: 1y, 15m, 2y1d, 400d. A bank that already has cards starts from its
        newest one, so you only change what moved.
      </p>
      <div className="grid grid-cols-3 gap-4">
        <Field label="Bank">
          <Select
            value={form.newBankName === null ? form.bank : anotherBank}
            onChange={(event) => {
              const value = event.target.value;
              setForm((current) =>
                value === anotherBank ? { ...current, bank: "", newBankName: "" } : { ...current, bank: value, newBankName: null, rows: rowsFor(banks, value, current.scheme) },
              );
            }}
          >
            {banks.map((bank) => (
              <option key={bank.bank} value={bank.bank}>
                {bank.name}
              </option>
            ))}
            <option value={anotherBank}>Another bank…</option>
          </Select>
        </Field>
        <Field label="In force from">
          <DateInput value={form.effective} required="Enter the date the card took effect" max={today()} onChange={(iso) => setForm((current) => ({ ...current, effective: iso }))} />
        </Field>
        <Field label="Scheme">
          <SegmentedControl value={form.scheme} options={schemeOptions} onChange={(scheme) => setForm((current) => ({ ...current, scheme }))} />
        </Field>
        {form.newBankName !== null && (
          <Field label="Bank name">
            <Input placeholder="IDFC First Bank" value={form.newBankName} onChange={(event) => setForm((current) => ({ ...current, newBankName: event.target.value }))} />
          </Field>
        )}
      </div>
      <table className="ledger">
        <thead>
          <tr>
            <th>From</th>
            <th>To</th>
            <th>Under “to”</th>
            <th>Rate %</th>
            <th>Special name</th>
            <th aria-label="Remove" />
          </tr>
        </thead>
        <tbody>
          {form.rows.map((row, i) => (
            <tr key={i}>
              <td>
                <Input aria-label={`Row ${i + 1} from`} value={row.from} onChange={(event) => setRow(i, { from: event.target.value })} />
              </td>
              <td>
                <Input aria-label={`Row ${i + 1} to`} value={row.to} onChange={(event) => setRow(i, { to: event.target.value })} />
              </td>
              <td>
                <input type="checkbox" aria-label="Up to but not including" checked={row.toExclusive} onChange={(event) => setRow(i, { toExclusive: event.target.checked })} />
              </td>
              <td>
                <Input aria-label={`Row ${i + 1} rate`} inputMode="decimal" value={row.rate} onChange={(event) => setRow(i, { rate: event.target.value })} />
              </td>
              <td>
                <Input aria-label={`Row ${i + 1} special name`} value={row.special} onChange={(event) => setRow(i, { special: event.target.value })} />
              </td>
              <td>
                <Button
                  size="sm"
                  variant="link"
                  aria-label={`Remove row ${i + 1}`}
                  onClick={() => setForm((current) => ({ ...current, rows: current.rows.filter((_, j) => j !== i) }))}
                >
                  Remove
                </Button>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      <div>
        <Button size="sm" variant="ghost" onClick={() => setForm((current) => ({ ...current, rows: [...current.rows, emptyRow] }))}>
          <Plus size={14} /> Add a length
        </Button>
      </div>
    </FormDialog>
  );
}
