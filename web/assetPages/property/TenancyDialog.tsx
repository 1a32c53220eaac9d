import { useQuery } from "@tanstack/react-query";
import { Plus, Trash2, Upload } from "lucide-react";
import { useState } from "react";
import { pickAndStoreDocument } from "../../family";
import { dbFirst, deleteIncome, type DocumentRow, editIncome, errorMessage, type Income, saveDocument, saveIncome } from "../../data";
import { formatMoney, formatPct, parseAmount, today } from "../../format";
import { Button, DateInput, Field, FormDialog, Input, Loading, Modal, Select, useToast } from "../../ui";
import { DialogError } from "./DialogError";
import {
  afterMoveIn,
  escalationMonthsRefusal,
  escalationPct,
  MOVED_IN,
  NEW_RENT,
  newRent,
  RENT,
  rentAmount,
  securityDeposit,
} from "./propertyRules";
import { agreementRaises, rentFrequencies, type TenancyForm, tenancyFormOf, type TenancyProperty, tenancyToSave } from "./tenancyForm";
import { useLedgerWrite } from "./useLedgerWrite";

export type TenancyDialogProps = {
  /** The rent row's id; none adds a tenant. */
  rentId: number | null;
  property: TenancyProperty;
  docs: readonly DocumentRow[];
  onClose: () => void;
};

/** Waits for the stored row of an existing tenancy, so the form starts from what the ledger holds. */
export function TenancyDialog({ rentId, ...rest }: TenancyDialogProps) {
  const row = useQuery({
    queryKey: ["income-row", rentId],
    queryFn: () => dbFirst<Income>("SELECT * FROM income WHERE id = ?", [rentId]),
    enabled: rentId !== null,
  });
  if (rentId !== null && !row.data) {
    return (
      <Modal open onClose={rest.onClose} title="Edit tenant" width={620}>
        {row.error ? <p className="text-[13px] text-loss">{errorMessage(row.error)}</p> : <Loading />}
      </Modal>
    );
  }
  return <TenancyEditor row={row.data ?? null} {...rest} />;
}

const change = (amount: number, before: number) => {
  if (!(amount > 0) || !(before > 0)) return null;
  const pct = amount / before - 1;
  return <span className={pct >= 0 ? "text-primary" : "text-loss"}>{`${pct >= 0 ? "+" : "−"}${formatPct(Math.abs(pct))}`}</span>;
};

function TenancyEditor({ row, property, docs, onClose }: Omit<TenancyDialogProps, "rentId"> & { row: Income | null }) {
  const write = useLedgerWrite();
  const toast = useToast();
  const date = today();
  const [opened] = useState<TenancyForm>(() => tenancyFormOf(row, date));
  const [form, setForm] = useState<TenancyForm>(opened);
  // Why the upload or "Fill from the agreement" did not work; a save's own failure shows at the form's foot.
  const [error, setError] = useState<string | null>(null);
  const [uploadedName, setUploadedName] = useState<string | null>(null);
  const set = <K extends keyof TenancyForm>(key: K, value: TenancyForm[K]) => setForm((current) => ({ ...current, [key]: value }));
  const tenantWord = form.tenant.trim();
  const starting = rentAmount.accepted(form.amount) ?? 0;
  const pct = escalationPct.accepted(form.pct) ?? 0;
  const months = escalationMonthsRefusal(form.months) ? 0 : (parseAmount(form.months) ?? 0);
  const agreementName = uploadedName ?? docs.find((doc) => doc.id === form.agreementDocId)?.file_name ?? null;

  const save = async () => {
    const saved = tenancyToSave(form, row, property, date);
    await write(() => (row ? editIncome(row, tenancyToSave(opened, row, property, date), saved) : saveIncome(saved)), row ? "Tenant updated" : "Tenant added");
    onClose();
  };

  const remove = async () => {
    await write(() => deleteIncome(row!.id), "Tenant deleted");
    onClose();
  };

  const upload = async () => {
    try {
      const stored = await pickAndStoreDocument("Choose the rental agreement");
      if (!stored) return;
      const id = await saveDocument({
        ...stored,
        title: `Rental agreement · ${tenantWord || property.name}`,
        category: "Property",
        member_id: row?.member_id ?? property.memberId,
        asset_id: property.id,
        expiry_date: form.leaseEnd || null,
      });
      set("agreementDocId", id);
      setUploadedName(stored.file_name);
      toast("Agreement encrypted and saved");
    } catch (failure) {
      setError(errorMessage(failure));
    }
  };

  const fill = () => {
    if (!(starting > 0)) return setError("Enter the starting rent first");
    setError(null);
    set("raises", agreementRaises(form, date).map((raise) => ({ from: raise.from, amount: String(raise.amount) })));
  };
  const setRaise = (i: number, key: "from" | "amount", value: string) =>
    set("raises", form.raises.map((raise, j) => (j === i ? { ...raise, [key]: value } : raise)));

  return (
    <FormDialog
      title={row ? `Edit ${tenantWord || "tenant"}` : "Add tenant"}
      submitLabel={row ? "Save changes" : "Add tenant"}
      width={620}
      onSubmit={save}
      onClose={onClose}
      onDelete={row ? remove : undefined}
      deleteQuestion={{
        title: `Delete ${tenantWord || "this tenant"}?`,
        body: "Their rent disappears from this property's return, its tax and Cash flow. To keep the history, record when they moved out instead.",
      }}
    >
        <Field label="Tenant" optional className="col-span-2">
          <Input autoFocus value={form.tenant} placeholder="Name of the tenant or company" onChange={(event) => set("tenant", event.target.value)} />
        </Field>
        <Field label="Moved in on" hint="The first rent is counted from this date">
          <DateInput value={form.start} required={MOVED_IN} onChange={(value) => set("start", value)} />
        </Field>
        <Field label="Moved out on" optional hint="Leave blank while they live there">
          <DateInput value={form.end} {...afterMoveIn(form.start)} onChange={(value) => set("end", value)} />
        </Field>
        <Field label="Starting rent (₹)" hint={starting >= 1000 ? `= ${formatMoney(starting)}` : "What they paid when they moved in"}>
          <Input inputMode="decimal" required={RENT} check={rentAmount.check} value={form.amount} onChange={(event) => set("amount", event.target.value)} />
        </Field>
        <Field label="Paid">
          <Select value={form.frequency} onChange={(event) => set("frequency", event.target.value)}>
            {rentFrequencies.map((f) => (
              <option key={f.value} value={f.value}>
                {f.label}
              </option>
            ))}
          </Select>
        </Field>
        <Field label="Security deposit (₹)" optional hint="Held, not income: you owe it back">
          <Input inputMode="decimal" check={securityDeposit.check} value={form.deposit} onChange={(event) => set("deposit", event.target.value)} />
        </Field>

        <h3 className="label-caps col-span-2 mt-1">Agreement</h3>
        <Field label="From">
          <DateInput value={form.leaseStart} onChange={(value) => set("leaseStart", value)} />
        </Field>
        <Field label="To" optional hint="You'll be reminded 60 days before">
          <DateInput value={form.leaseEnd} min={form.leaseStart} onChange={(value) => set("leaseEnd", value)} />
        </Field>
        <Field label="Rent goes up by (%)" optional>
          <Input inputMode="decimal" check={escalationPct.check} value={form.pct} onChange={(event) => set("pct", event.target.value)} />
        </Field>
        <Field label="Every (months)" optional hint="11 for the usual 11-month agreement">
          <Input inputMode="numeric" check={escalationMonthsRefusal} value={form.months} onChange={(event) => set("months", event.target.value)} />
        </Field>
        <div className="col-span-2 flex items-center justify-between text-[13px]">
          <span className="text-ink-2">{agreementName ?? "No agreement file yet"}</span>
          <Button size="sm" variant="ghost" onClick={() => void upload()}>
            <Upload size={14} /> {agreementName ? "Replace" : "Upload agreement"}
          </Button>
        </div>

        <div className="col-span-2 flex items-center justify-between">
          <h3 className="label-caps">Raises</h3>
          <div className="flex gap-1">
            {pct > 0 && months > 0 && (
              <Button size="sm" variant="ghost" onClick={fill}>
                Fill from the agreement
              </Button>
            )}
            <Button size="sm" variant="ghost" onClick={() => set("raises", [...form.raises, { from: "", amount: "" }])}>
              <Plus size={14} /> Add raise
            </Button>
          </div>
        </div>
        {form.raises.length === 0 ? (
          <p className="col-span-2 text-[12.5px] text-muted">
            {pct > 0 && months > 0
              ? `Saving fills in a ${pct}% raise every ${months} months up to today. Change any of them afterwards.`
              : "The rent stays the same until you add a raise."}
          </p>
        ) : (
          form.raises.map((raise, i) => (
            <div key={i} className="col-span-2 grid grid-cols-[1fr_1fr_4rem_auto] items-end gap-3">
              <Field label="Raise from">
                <DateInput value={raise.from} min={form.start} required={raise.amount.trim() ? "Enter the date" : undefined} onChange={(value) => setRaise(i, "from", value)} />
              </Field>
              <Field label="New rent">
                <Input inputMode="decimal" required={raise.from ? NEW_RENT : undefined} check={newRent.check} value={raise.amount} onChange={(event) => setRaise(i, "amount", event.target.value)} />
              </Field>
              <span className="num pb-2 text-[12.5px]">
                {change(newRent.accepted(raise.amount) ?? 0, i === 0 ? starting : (newRent.accepted(form.raises[i - 1].amount) ?? 0))}
              </span>
              <Button variant="ghost" aria-label="Remove raise" onClick={() => set("raises", form.raises.filter((_, j) => j !== i))}>
                <Trash2 size={14} />
              </Button>
            </div>
          ))
        )}
        <DialogError error={error} />
    </FormDialog>
  );
}
