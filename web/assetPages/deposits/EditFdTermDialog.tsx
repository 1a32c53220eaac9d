import { useState } from "react";
import { correctFdTerm, fdSummary, type ManualHolding, undoFdRenewal } from "../../finance";
import { editAssetAs, editRecord, errorMessage } from "../../data";
import { formatDate, formatMoney, today } from "../../format";
import { Button, DateInput, Field, FormDialog, Input, useConfirm, useToast } from "../../ui";
import { parseAssetData } from "../assetRecord";
import { termEdit, termEditChecks, type TermEditForm, termEditForm } from "./depositTerms";

export type EditFdTermDialogProps = { holding: ManualHolding; index: number; onClose: () => void; onSaved: (text: string) => void };

/** Corrects what was entered for one renewed term, or takes the last renewal back. */
export function EditFdTermDialog({ holding, index, onClose, onSaved }: EditFdTermDialogProps) {
  const confirm = useConfirm();
  const toast = useToast();
  const stored = parseAssetData(holding.asset);
  const history = Array.isArray(stored.history) ? stored.history : [];
  const summary = fdSummary(holding.data, today());
  const start = termEditForm(holding.data, summary, index);
  const [form, setForm] = useState<TermEditForm>(start.form);
  const n = index + 1;
  const term = history[index] as Record<string, unknown> | undefined;
  const payout = term?.payout === "payout";
  const isLastOfOpen = index === history.length - 1 && holding.asset.is_closed !== 1;
  const set = (key: keyof TermEditForm) => (value: string) => setForm((current) => ({ ...current, [key]: value }));

  const save = async () => {
    const corrected = correctFdTerm(stored, index, termEdit(form));
    // Its refusals weigh one term against the next, so they show for the whole form rather than under a field.
    if (typeof corrected === "string") throw new Error(corrected);
    // What the form would store untouched is the base: a field read one way and written another (a blank TDS) is no change.
    const untouched = correctFdTerm(stored, index, termEdit(start.form));
    await editRecord("assets", holding.asset, { data: typeof untouched === "string" ? stored : untouched }, { data: corrected });
    onSaved(`Term ${n} corrected`);
  };

  const undo = async () => {
    const agreed = await confirm({
      title: "Undo this renewal?",
      body: `Term ${n} (${String(term?.rate ?? "")}%, ${formatDate(String(term?.start ?? ""))} → ${formatDate(String(term?.maturity ?? ""))}) becomes the current term again and the term after it is removed. Use this when the renewal itself was a mistake.`,
      confirm: "Undo renewal",
      danger: true,
    });
    if (!agreed) return;
    try {
      await editAssetAs(holding.asset, ({ data }) => ({ data: undoFdRenewal(data) }));
      onSaved("Renewal undone");
    } catch (failure) {
      toast(errorMessage(failure), "err");
    }
  };

  const tdsHint = start.inferred
    ? "Read from the renewal: the gap before the next deposit"
    : payout
      ? start.payoutTds >= 1
        ? `Plus ${formatMoney(start.payoutTds)} TDS on payouts, counted separately`
        : "Not TDS on payouts"
      : undefined;

  return (
    <FormDialog
      width={520}
      title={`Correct term ${n}`}
      submitLabel="Save"
      onSubmit={save}
      onClose={onClose}
      aside={
        isLastOfOpen && (
          <Button variant="danger" className="mr-auto" onClick={() => void undo()}>
            Undo renewal
          </Button>
        )
      }
    >
      <p className="col-span-2 text-[13px] text-ink-2">
        Fix what was entered for this term. The renewal date is also the next term's start, so both change together. Returns are recalculated.
      </p>
      <Field label="Amount deposited (₹)">
        <Input inputMode="decimal" check={termEditChecks.principal} value={form.principal} onChange={(event) => set("principal")(event.target.value)} />
      </Field>
      <Field label="Interest rate (% a year)">
        <Input inputMode="decimal" autoFocus check={termEditChecks.rate} value={form.rate} onChange={(event) => set("rate")(event.target.value)} />
      </Field>
      <Field label="Started on" hint={index > 0 ? "Also the previous term's renewal date" : undefined}>
        <DateInput value={form.start} required="Enter the date" onChange={set("start")} />
      </Field>
      <Field label="Matures on">
        <DateInput value={form.maturity} required="Enter the date" onChange={set("maturity")} />
      </Field>
      <Field label="Renewed on">
        <DateInput value={form.renewed_on} required="Enter the date" onChange={set("renewed_on")} />
      </Field>
      <Field label="Received at maturity (₹)" hint="After TDS: what went into the next term or your account">
        <Input inputMode="decimal" check={termEditChecks.received} value={form.received} onChange={(event) => set("received")(event.target.value)} />
      </Field>
      <Field label={payout ? "TDS taken at maturity (₹)" : "TDS deducted in this term (₹)"} hint={tdsHint}>
        <Input inputMode="decimal" check={termEditChecks.tds} value={form.tds} onChange={(event) => set("tds")(event.target.value)} />
      </Field>
    </FormDialog>
  );
}
