import { Plus, Trash2 } from "lucide-react";
import { useState } from "react";
import { deletePropertyEntry, editPropertyEntry, type PropertyEntry, propertyCostKinds, savePropertyEntry } from "../../finance";
import { formatMoney, today } from "../../format";
import { Button, DateInput, Field, FormDialog, Input, Select } from "../../ui";
import { costFrequencies } from "./costPeriods";
import { type CostEntryForm, costEntryCount, costEntryToSave, costSavedToast, isRecurringForm } from "./costEntryForm";
import { COST_AMOUNT, costAmount, DATE_REQUIRED, NEW_AMOUNT, newAmount } from "./propertyRules";
import { useLedgerWrite } from "./useLedgerWrite";

const groups = [
  { group: "capital", label: "Buying & building (adds to the cost for capital gains)" },
  { group: "running", label: "Upkeep" },
] as const;

const amountHint = (text: string, otherwise: string) => {
  const amount = costAmount.accepted(text) ?? 0;
  return amount >= 1000 ? `= ${formatMoney(amount)}` : otherwise;
};

export function PropertyEntryDialog({
  assetId,
  initial,
  stored,
  onClose,
}: {
  assetId: number;
  initial: CostEntryForm;
  stored: PropertyEntry | null;
  onClose: () => void;
}) {
  const write = useLedgerWrite();
  const [form, setForm] = useState(initial);
  const set = <K extends keyof CostEntryForm>(key: K, value: CostEntryForm[K]) => setForm((current) => ({ ...current, [key]: value }));
  const kind = propertyCostKinds.find((k) => k.value === form.kind);
  const running = kind?.group === "running";
  const recurring = isRecurringForm(form);
  const date = today();

  const save = async () => {
    const saved = costEntryToSave(form, assetId, stored);
    await write(() => (stored ? editPropertyEntry(stored, costEntryToSave(initial, assetId, stored), saved) : savePropertyEntry(saved)), costSavedToast(form, date));
    onClose();
  };

  const remove = async () => {
    await write(() => deletePropertyEntry(form.id!, assetId), "Cost deleted");
    onClose();
  };

  const setChange = (i: number, key: "from" | "amount", value: string) =>
    set("changes", form.changes.map((row, j) => (j === i ? { ...row, [key]: value } : row)));
  const count = recurring && costAmount.accepted(form.amount) !== null && form.date ? costEntryCount(costEntryToSave(form, assetId, stored), date) : 0;

  return (
    <FormDialog
      title={form.id === null ? "Add cost" : "Edit cost"}
      submitLabel={form.id !== null ? "Save changes" : recurring ? "Set up" : "Add cost"}
      onSubmit={save}
      onClose={onClose}
      onDelete={form.id !== null ? remove : undefined}
      deleteQuestion={{ title: "Delete this cost?", body: recurring ? "Every month it filled in goes too." : undefined }}
    >
        <Field label="What" hint={kind?.hint} className={running ? "" : "col-span-2"}>
          <Select value={form.kind} onChange={(event) => set("kind", event.target.value)}>
            {groups.map((group) => (
              <optgroup key={group.group} label={group.label}>
                {propertyCostKinds
                  .filter((k) => k.group === group.group)
                  .map((k) => (
                    <option key={k.value} value={k.value}>
                      {k.label}
                    </option>
                  ))}
              </optgroup>
            ))}
          </Select>
        </Field>
        {running && (
          <Field label="How often">
            <Select value={form.frequency} onChange={(event) => set("frequency", event.target.value)}>
              {costFrequencies.map((f) => (
                <option key={f.value} value={f.value}>
                  {f.label}
                </option>
              ))}
            </Select>
          </Field>
        )}
        <Field label={recurring ? "First due on" : "Date"}>
          <DateInput value={form.date} required={DATE_REQUIRED} onChange={(value) => set("date", value)} />
        </Field>
        <Field label={recurring ? "Amount each time (₹)" : "Amount (₹)"} hint={amountHint(form.amount, "For the whole property")}>
          <Input autoFocus inputMode="decimal" required={COST_AMOUNT} check={costAmount.check} value={form.amount} onChange={(event) => set("amount", event.target.value)} />
        </Field>
        {recurring && (
          <>
            <Field label="Until" optional hint="Leave blank while it continues">
              <DateInput value={form.endDate} min={form.date} onChange={(value) => set("endDate", value)} />
            </Field>
            <div className="col-span-2 flex flex-col gap-2">
              <div className="flex items-center justify-between">
                <span className="label-caps">Amount changes</span>
                <Button size="sm" variant="ghost" onClick={() => set("changes", [...form.changes, { from: "", amount: "" }])}>
                  <Plus size={14} /> Add change
                </Button>
              </div>
              {form.changes.length === 0 ? (
                <p className="text-[12.5px] text-muted">The amount stays the same until you add a change (the society raised maintenance, say).</p>
              ) : (
                form.changes.map((row, i) => (
                  <div key={i} className="grid grid-cols-[1fr_1fr_auto] items-end gap-3">
                    <Field label="Changes from">
                      <DateInput value={row.from} min={form.date} required={row.amount.trim() ? DATE_REQUIRED : undefined} onChange={(value) => setChange(i, "from", value)} />
                    </Field>
                    <Field label="New amount">
                      <Input inputMode="decimal" required={row.from ? NEW_AMOUNT : undefined} check={newAmount.check} value={row.amount} onChange={(event) => setChange(i, "amount", event.target.value)} />
                    </Field>
                    <Button variant="ghost" aria-label="Remove change" onClick={() => set("changes", form.changes.filter((_, j) => j !== i))}>
                      <Trash2 size={14} />
                    </Button>
                  </div>
                ))
              )}
              {count > 0 && (
                <p className="text-[12.5px] text-muted">{`${count} ${count === 1 ? "entry" : "entries"} up to today, then one each time it falls due.`}</p>
              )}
            </div>
          </>
        )}
        <Field label="Note" optional className="col-span-2">
          <Input
            value={form.note}
            placeholder={form.kind === "construction" ? "Foundation, slab, finishing…" : form.kind === "maintenance" ? "Society name" : undefined}
            onChange={(event) => set("note", event.target.value)}
          />
        </Field>
    </FormDialog>
  );
}
