import { useState } from "react";
import { type Position, saveSipPlanWithInstalments, sipAmountOn, sipDates, sipFrequencyOptions, type SipPlanInput } from "../../finance";
import { addDays, formatDate, formatMoney, today } from "../../format";
import { DateInput, Field, FormDialog, Input, Select, Switch } from "../../ui";
import { SIP_AMOUNT_REQUIRED, SIP_START_REQUIRED, sipAmountRule } from "../sipAmount";
import { type SipForm, sipPlanToSave, stepUpRule } from "./sipRows";

export type SipDialogProps = {
  pos: Position;
  /** A plan without id is new. */
  plan: SipPlanInput;
  onClose: () => void;
  onSaved: (message: string) => void;
};

/** Sets up a SIP or edits one. */
export function SipDialog({ pos, plan, onClose, onSaved }: SipDialogProps) {
  const isNew = !plan.id;
  const todayIso = today();
  const [form, setForm] = useState<SipForm>({
    amount: plan.amount ? String(plan.amount) : "",
    frequency: plan.frequency ?? "monthly",
    day: String(plan.day || 5),
    start: plan.start || todayIso,
    end: plan.end ?? "",
    stepUp: plan.stepUp ? String(Math.round(plan.stepUp * 100)) : "",
    folio: plan.folio ?? pos.folio ?? "",
    addPast: true,
  });
  const set = (patch: Partial<SipForm>) => setForm((current) => ({ ...current, ...patch }));

  // The preview takes only what the fields accept: a refused amount or step-up adds nothing up.
  const pastDates = isNew && form.start && form.start < todayIso ? sipDates({ ...form, day: Number(form.day) || 1, end: form.end || null }, form.start, addDays(todayIso, -1)) : [];
  const typedAmount = sipAmountRule.accepted(form.amount) ?? 0;
  const pastSum = pastDates.reduce(
    (total, date) => total + sipAmountOn({ ...form, amount: typedAmount, day: Number(form.day) || 1, end: form.end || null, stepUp: (stepUpRule.accepted(form.stepUp) ?? 0) / 100 }, date),
    0,
  );

  const save = async () => {
    const result = sipPlanToSave(form, plan, todayIso);
    if ("error" in result) throw new Error(result.error);
    await saveSipPlanWithInstalments(result.plan, todayIso);
    onSaved(isNew ? (result.plan.generatedThrough === null ? "SIP set up · past instalments are being added" : "SIP set up") : "SIP updated");
  };

  return (
    <FormDialog
      title={isNew ? "Set up a SIP" : "Edit SIP"}
      submitLabel={isNew ? "Set up SIP" : "Save changes"}
      className="flex flex-col gap-4"
      onSubmit={save}
      onClose={onClose}
    >
      <div className="grid grid-cols-2 gap-4">
        <Field label="Amount (₹)" showsFailure>
          <Input
            inputMode="decimal"
            placeholder="10,000"
            required={SIP_AMOUNT_REQUIRED}
            check={sipAmountRule.check}
            value={form.amount}
            onChange={(event) => set({ amount: event.target.value })}
          />
        </Field>
        <Field label="How often">
          <Select value={form.frequency} onChange={(event) => set({ frequency: event.target.value as SipForm["frequency"] })}>
            {sipFrequencyOptions.map((option) => (
              <option key={option.value} value={option.value}>
                {option.label}
              </option>
            ))}
          </Select>
        </Field>
        <Field label={isNew ? "First instalment on" : "Started on"}>
          <DateInput
            value={form.start}
            required={SIP_START_REQUIRED}
            onChange={(start) =>
              set(isNew && form.frequency !== "weekly" && start ? { start, day: String(Math.min(28, Number(start.slice(8, 10)))) } : { start })
            }
          />
        </Field>
        {form.frequency !== "weekly" && (
          <Field label="Day of the month">
            <Input inputMode="numeric" value={form.day} onChange={(event) => set({ day: event.target.value })} />
          </Field>
        )}
        <Field label="Step-up each year (%)" optional hint="10 means each year's instalment is 10% more.">
          <Input inputMode="decimal" placeholder="0" check={stepUpRule.check} value={form.stepUp} onChange={(event) => set({ stepUp: event.target.value })} />
        </Field>
        <Field label="Ends on" optional>
          <DateInput value={form.end} min={form.start} onChange={(end) => set({ end })} />
        </Field>
        <Field label="Folio number" optional>
          <Input value={form.folio} onChange={(event) => set({ folio: event.target.value })} />
        </Field>
      </div>
      {pastDates.length > 0 && (
        <div className="flex flex-col gap-1.5 rounded-lg border border-border bg-elevated px-3 py-2.5 text-[12.5px]">
          <Switch checked={form.addPast} onChange={(addPast) => set({ addPast })} label="Add past instalments" />
          <span className="text-ink-2">
            Add the {pastDates.length} instalment{pastDates.length > 1 ? "s" : ""} since {formatDate(form.start)} ({formatMoney(pastSum)})
          </span>
          <span className="text-muted">
            Each at that day's NAV. Any already in your ledger from a CAS or entered by hand are skipped. Turn off if they're all recorded already.
          </span>
        </div>
      )}
      {!isNew && <p className="text-[12px] text-muted">Changes apply to instalments from now on; ones already added stay as they are.</p>}
    </FormDialog>
  );
}
