import { useState } from "react";
import { PropertySelect } from "../assetPages";
import { type IncomeRecord, incomeFrequencies, incomeKinds } from "../finance";
import { useInvalidateAll, useMembers } from "../app";
import { deleteIncome, errorMessage, saveIncome } from "../data";
import { today } from "../format";
import { Button, DateInput, Field, Input, Modal, Select, useConfirm, useToast } from "../ui";
import { type IncomeFormValues, incomeToSave, incomeValuesOf, newIncomeValues } from "./incomeSourceForm";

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
  const [values, setValues] = useState<IncomeFormValues>(() =>
    record ? incomeValuesOf(record) : newIncomeValues(memberId ?? members[0]?.id ?? null, today()),
  );
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const confirm = useConfirm();
  const once = values.frequency === "once";
  const set = (change: Partial<IncomeFormValues>) => setValues((current) => ({ ...current, ...change }));

  const save = async () => {
    const result = incomeToSave(values, record?.id ?? null, record?.meta ?? {});
    if ("error" in result) return setError(result.error);
    setBusy(true);
    try {
      await saveIncome(result.input);
      await invalidateAll();
      toast(record ? "Income updated" : "Income added");
      onClose();
    } catch (failure) {
      setError(errorMessage(failure));
    } finally {
      setBusy(false);
    }
  };

  const remove = async () => {
    if (!record) return;
    const sure = await confirm({
      title: `Delete ${record.name}?`,
      body: "Its months disappear from Cash flow. Your investments aren't affected.",
      confirm: "Delete",
      danger: true,
    });
    if (!sure) return;
    await deleteIncome(record.id);
    await invalidateAll();
    onClose();
  };

  return (
    <Modal
      open
      onClose={onClose}
      title={record ? `Edit ${record.name}` : "Add income"}
      footer={
        <>
          {record && (
            <Button variant="danger" className="mr-auto" onClick={remove}>
              Delete
            </Button>
          )}
          <Button variant="ghost" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="primary" loading={busy} onClick={save}>
            Save
          </Button>
        </>
      }
    >
      <div className="grid gap-4 sm:grid-cols-2">
        <Field label="Name" className="sm:col-span-2">
          <Input value={values.name} placeholder="Salary – Infosys, or Rent – Kothrud flat, Pune" onChange={(event) => set({ name: event.target.value })} />
        </Field>
        <Field label="Belongs to">
          <Select value={values.memberId} onChange={(event) => set({ memberId: event.target.value })}>
            {members.map((member) => (
              <option key={member.id} value={String(member.id)}>
                {member.name}
              </option>
            ))}
            <option value="">Joint (whole family)</option>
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
          <Input inputMode="decimal" value={values.amount} onChange={(event) => set({ amount: event.target.value })} />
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
          <DateInput value={values.start} onChange={(start) => set({ start })} />
        </Field>
        {!once && (
          <Field label="Ended on" hint="Leave blank while it continues" optional>
            <DateInput value={values.end} onChange={(end) => set({ end })} />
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
                  value={raise.from}
                  onChange={(from) => set({ raises: values.raises.map((row, j) => (j === i ? { ...row, from } : row)) })}
                />
                <Input
                  aria-label="New amount"
                  inputMode="decimal"
                  value={raise.amount}
                  onChange={(event) => set({ raises: values.raises.map((row, j) => (j === i ? { ...row, amount: event.target.value } : row)) })}
                />
              </div>
            ))}
          </div>
        )}
      </div>
      {error && (
        <p role="alert" className="mt-3 text-[13px] text-loss">
          {error}
        </p>
      )}
    </Modal>
  );
}
