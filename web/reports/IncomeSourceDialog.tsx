import { useState } from "react";
import { PropertySelect } from "../assetPages";
import { type IncomeRecord, incomeFrequencies, incomeKinds, incomeRowOf } from "../finance";
import { useInvalidateAll, useMembers } from "../app";
import { deleteIncome, editIncome, saveIncome } from "../data";
import { today } from "../format";
import { Button, DateInput, Field, FormDialog, Input, MemberOptions, Select, useToast } from "../ui";
import {
  INCOME_AMOUNT_REQUIRED,
  INCOME_NAME_REQUIRED,
  incomeAmountRule,
  type IncomeFormValues,
  incomeToSave,
  incomeValuesOf,
  newIncomeValues,
  RAISE_AMOUNT_REQUIRED,
  RAISE_BEFORE_START,
  RAISE_DATE_REQUIRED,
  raiseAmountRule,
  startRequired,
} from "./incomeSourceForm";

export type IncomeSourceDialogProps = {
  /** The source to edit, or null to add one. */
  record: IncomeRecord | null;
  /** Who a new source belongs to: the member in view, else the first member. */
  memberId: number | null;
  onClose: () => void;
};

/** Adds, edits or deletes one income source. */
export function IncomeSourceDialog({ record, memberId, onClose }: IncomeSourceDialogProps) {
  const { data: members = [] } = useMembers();
  const [opened] = useState<IncomeFormValues>(() =>
    record ? incomeValuesOf(record) : newIncomeValues(memberId ?? members[0]?.id ?? null, today()),
  );
  const [values, setValues] = useState<IncomeFormValues>(opened);
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const once = values.frequency === "once";
  const set = (change: Partial<IncomeFormValues>) => setValues((current) => ({ ...current, ...change }));

  const save = async () => {
    if (record) await editIncome(incomeRowOf(record), incomeToSave(opened, record.id, record.meta), incomeToSave(values, record.id, record.meta));
    else await saveIncome(incomeToSave(values, null, {}));
    await invalidateAll();
    toast(record ? "Income updated" : "Income added");
    onClose();
  };

  const remove = async () => {
    if (!record) return;
    await deleteIncome(record.id);
    await invalidateAll();
    onClose();
  };

  return (
    <FormDialog
      title={record ? `Edit ${record.name}` : "Add income"}
      submitLabel="Save"
      onSubmit={save}
      onClose={onClose}
      onDelete={record ? remove : undefined}
      deleteQuestion={record ? { title: `Delete ${record.name}?`, body: "Its months disappear from Cash flow. Your investments aren't affected." } : undefined}
      className="grid gap-4 sm:grid-cols-2"
    >
      <Field label="Name" className="sm:col-span-2">
        <Input
          required={INCOME_NAME_REQUIRED}
          value={values.name}
          placeholder="Salary – Infosys, or Rent – Kothrud flat, Pune"
          onChange={(event) => set({ name: event.target.value })}
        />
      </Field>
      <Field label="Belongs to">
        <Select value={values.memberId} onChange={(event) => set({ memberId: event.target.value })}>
          <MemberOptions members={members} />
        </Select>
      </Field>
      <Field label="Kind">
        <Select
          value={values.kind}
          onChange={(event) => set({ kind: event.target.value, ...(event.target.value === "bonus" ? { frequency: "once" } : {}) })}
        >
          {incomeKinds.map((kind) => (
            <option key={kind.value} value={kind.value}>
              {kind.label}
            </option>
          ))}
        </Select>
      </Field>
      {values.kind === "rent" && (
        <Field label="From property" hint="Counts as this property's rent, and in its tax" className="sm:col-span-2">
          <PropertySelect value={values.propertyId} onChange={(propertyId) => set({ propertyId })} />
        </Field>
      )}
      <Field label={once ? "Amount received (₹)" : "Take-home amount (₹)"} hint="What reaches your bank, per payment">
        <Input
          inputMode="decimal"
          required={INCOME_AMOUNT_REQUIRED}
          check={incomeAmountRule.check}
          value={values.amount}
          onChange={(event) => set({ amount: event.target.value })}
        />
      </Field>
      <Field label="How often">
        <Select value={values.frequency} onChange={(event) => set({ frequency: event.target.value })}>
          {incomeFrequencies.map((frequency) => (
            <option key={frequency.value} value={frequency.value}>
              {frequency.label}
            </option>
          ))}
        </Select>
      </Field>
      <Field label={once ? "Received on" : "First payment on"}>
        <DateInput required={startRequired(once)} value={values.start} onChange={(start) => set({ start })} />
      </Field>
      {!once && (
        <Field label="Ended on" hint="Leave blank while it continues" optional>
          <DateInput value={values.end} min={values.start || undefined} onChange={(end) => set({ end })} />
        </Field>
      )}
      {!once && (
        <div className="sm:col-span-2">
          <div className="mb-1 flex items-center justify-between">
            <span className="text-[13px] font-medium text-ink">Raises</span>
            <Button size="sm" variant="ghost" onClick={() => set({ raises: [...values.raises, { from: "", amount: "" }] })}>
              Add raise
            </Button>
          </div>
          {values.raises.length === 0 && <p className="text-[12px] text-muted">The amount stays the same until you add a raise.</p>}
          {values.raises.map((raise, i) => (
            <div key={i} className="mb-2 grid grid-cols-2 gap-2">
              <DateInput
                aria-label="Raise from"
                required={raise.amount.trim() ? RAISE_DATE_REQUIRED : undefined}
                min={values.start || undefined}
                minMessage={RAISE_BEFORE_START}
                value={raise.from}
                onChange={(from) => set({ raises: values.raises.map((row, j) => (j === i ? { ...row, from } : row)) })}
              />
              <div>
                <Input
                  aria-label="New amount"
                  inputMode="decimal"
                  required={raise.from ? RAISE_AMOUNT_REQUIRED : undefined}
                  check={raiseAmountRule.check}
                  value={raise.amount}
                  onChange={(event) => set({ raises: values.raises.map((row, j) => (j === i ? { ...row, amount: event.target.value } : row)) })}
                />
              </div>
            </div>
          ))}
        </div>
      )}
    </FormDialog>
  );
}
