import { useQuery } from "@tanstack/react-query";
import { useEffect, useState } from "react";
import { saveSipPlanWithInstalments } from "../finance";
import { queryKeys } from "../app";
import { addTransaction, findOrCreateInstrument, type HoldingReading, type InstrumentInput, type Transaction, updateTransaction } from "../data";
import { formatNumber, today } from "../format";
import { DateInput, Field, FormDialog, Input, Select, Switch, useConfirm } from "../ui";
import { loadInstrument } from "./instrumentRead";
import { oversellQuestion } from "./oversell";
import { weighedSave } from "./weighedSave";
import { PriceOnDateHint } from "./PriceOnDateHint";
import { SIP_AMOUNT_REQUIRED, SIP_START_REQUIRED, sipAmountRule } from "./sipAmount";
import {
  amountField,
  DATE_REQUIRED,
  editToSave,
  emptyAmountRefusal,
  hasAmountField,
  hasPriceField,
  hasUnitsField,
  needsUnits,
  priceField,
  sipDay,
  sipPlanToSave,
  startDraft,
  transactionToSave,
  type TransactionDraft,
  UNITS_REQUIRED,
  unitsField,
  unitsFromAmount,
  workedOutAmount,
  writesFigures,
} from "./transactionForm";
import { transactionTypeName, transactionTypes } from "./transactionTypes";
import { usePriceLookup } from "./usePriceLookup";

export type SavedKind = "txn" | "sip";

export type TransactionDialogProps = {
  /** The holding's instrument, or null for a new holding's, `newInstrument`. */
  instrumentId: number | null;
  /**
   * An instrument picked to add but not stored yet: it is stored with its
   * first transaction or SIP, so a dialog closed without saving leaves nothing.
   */
  newInstrument?: InstrumentInput;
  memberId: number;
  currency: string;
  lastPrice: number | null;
  onClose: () => void;
  onSaved: (kind: SavedKind) => void;
  title?: string;
  allowSip?: boolean;
  edit?: Transaction | null;
};

const roundedPrice = (price: number) => String(Math.round(price * 10_000) / 10_000);

// "1,500", "1,500.5": at most two decimals, none when whole.
const upToTwoDecimals = (n: number) => formatNumber(n, 2).replace(/\.?0+$/, "");

function folioLabel(kind: string | undefined): string {
  if (kind === "mf") return "Folio number";
  return kind === "crypto" ? "Exchange or wallet" : "Demat or broker account";
}

/** Gives back an accepted outcome, or throws its sentence for the form to show. */
function accepted<T extends { ok: true }>(outcome: T | { ok: false; error: string }): T {
  if (!outcome.ok) throw new Error(outcome.error);
  return outcome;
}

/** One transaction of a holding, added or edited; for a fund being added, a monthly SIP instead. */
export function TransactionDialog({ instrumentId, newInstrument, memberId, currency, lastPrice, onClose, onSaved, title, allowSip = false, edit }: TransactionDialogProps) {
  const todayIso = today();
  const confirm = useConfirm();
  const { data: stored } = useQuery({
    queryKey: queryKeys.instrument(instrumentId ?? 0),
    queryFn: () => loadInstrument(instrumentId ?? 0),
    enabled: instrumentId !== null,
  });
  // One object for the dialog's life: the price lookup follows it.
  const [picked] = useState(() => (newInstrument ? { ...newInstrument, id: 0, amfi_code: newInstrument.amfi_code ?? null, symbol: newInstrument.symbol ?? null } : null));
  const instrument = picked ?? stored;
  const [start] = useState<TransactionDraft>(() => startDraft(edit, lastPrice, todayIso));
  const [draft, setDraft] = useState<TransactionDraft>(start);
  // A stored row keeps its own price: the lookup fills the field only for a new row, until a price is typed.
  const [priceTyped, setPriceTyped] = useState(Boolean(edit));
  const [unitsTyped, setUnitsTyped] = useState(Boolean(edit));
  const [sipMode, setSipMode] = useState(false);
  const [sip, setSip] = useState({ amount: "", start: todayIso, folio: "" });
  const look = usePriceLookup(picked ?? instrumentId ?? 0, draft.date);
  const sign = currency === "INR" ? "₹" : currency;
  const offersSip = allowSip && !edit && instrument?.kind === "mf";
  const figuresKept = !writesFigures(draft.type);

  useEffect(() => {
    if (look.state !== "ok" || priceTyped) return;
    setDraft((current) => {
      const price = roundedPrice(look.p.price);
      return { ...current, price, units: unitsTyped || current.amount === "" ? current.units : unitsFromAmount(current.amount, price) };
    });
  }, [look, priceTyped, unitsTyped]);

  const change = (fields: Partial<TransactionDraft>) => setDraft((current) => ({ ...current, ...fields }));
  const typeAmount = (amount: string) =>
    setDraft((current) => ({
      ...current,
      amount,
      units: !unitsTyped && hasPriceField(current.type) ? unitsFromAmount(amount, current.price) : current.units,
    }));
  const typePrice = (price: string) => {
    setPriceTyped(true);
    setDraft((current) => ({ ...current, price, units: unitsTyped || current.amount === "" ? current.units : unitsFromAmount(current.amount, price) }));
  };

  // Only once what was typed is accepted: a refused form stores no instrument either.
  const storedInstrument = async () => instrumentId ?? (await findOrCreateInstrument(newInstrument!));

  const save = async () => {
    if (sipMode) {
      const { plan } = accepted(sipPlanToSave(sip, instrumentId ?? 0, memberId));
      await saveSipPlanWithInstalments({ ...plan, instrumentId: await storedInstrument() }, todayIso);
      onSaved("sip");
      return;
    }
    const fields = edit ? accepted(editToSave(edit, start, draft, priceTyped)).fields : accepted(transactionToSave(draft, priceTyped)).fields;
    const row = { id: edit?.id ?? null, date: fields.date, units: fields.units };
    if (instrumentId === null) {
      // A new holding holds nothing yet.
      const question = oversellQuestion(fields.units, 0, fields.date);
      if (question && !(await confirm(question))) return;
      await addTransaction({ ...fields, instrument_id: await storedInstrument(), member_id: memberId });
    } else {
      const write = (reading: HoldingReading) =>
        edit
          ? updateTransaction(edit, accepted(editToSave(edit, start, start, priceTyped)).fields, fields, reading)
          : addTransaction({ ...fields, instrument_id: instrumentId, member_id: memberId }, reading);
      if (!(await weighedSave({ instrumentId, memberId }, row, confirm, write))) return;
    }
    onSaved("txn");
  };

  const worked = workedOutAmount(draft);
  const amountTyped = draft.amount.trim() !== "";
  const unitsWorkedOut = !unitsTyped && amountTyped && draft.units !== "";
  const foundPrice = look.state === "ok" ? roundedPrice(look.p.price) : null;
  const offerUse = priceTyped && !figuresKept && foundPrice !== null && priceField.accepted(draft.price) !== Number(foundPrice);
  let amountHint: string | null = null;
  if (draft.type !== "dividend" && !figuresKept) {
    amountHint =
      !amountTyped && worked !== null
        ? `Units × price = ${upToTwoDecimals(worked)}`
        : "Include charges if any. Enter just the amount (e.g. a SIP) to work out units.";
  }

  return (
    <FormDialog
      width={520}
      className="flex flex-col gap-4"
      title={title ?? (edit ? "Edit transaction" : "Add transaction")}
      submitLabel={sipMode ? "Set up SIP" : edit ? "Save changes" : "Add transaction"}
      onSubmit={save}
      onClose={onClose}
    >
      {offersSip && (
        <div className="flex items-start justify-between gap-4 rounded-lg bg-soft px-3 py-2.5">
          <p className="text-[12.5px] text-ink-2">
            {sipMode
              ? "Every monthly instalment from the first date is added at that day's NAV, and checked against your next CAS. Adjust frequency or step-up on the fund's page."
              : "Turn on to add a monthly SIP instead of a single purchase."}
          </p>
          <Switch checked={sipMode} onChange={setSipMode} label="This is a SIP" />
        </div>
      )}
      {sipMode ? (
        <div className="grid grid-cols-2 gap-4">
          <Field label={`Amount each month (${sign})`}>
            <Input
              inputMode="decimal"
              placeholder="10,000"
              autoFocus
              required={SIP_AMOUNT_REQUIRED}
              check={sipAmountRule.check}
              value={sip.amount}
              onChange={(event) => setSip({ ...sip, amount: event.target.value })}
            />
          </Field>
          <Field label="First instalment" hint={sip.start ? `Then on day ${sipDay(sip.start)} of every month` : undefined}>
            <DateInput value={sip.start} max={todayIso} required={SIP_START_REQUIRED} onChange={(start) => setSip({ ...sip, start })} />
          </Field>
          <Field label="Folio number" optional className="col-span-2">
            <Input value={sip.folio} onChange={(event) => setSip({ ...sip, folio: event.target.value })} />
          </Field>
        </div>
      ) : (
        <div className="grid grid-cols-2 gap-4">
          <Field label="Type">
            <Select value={draft.type} onChange={(event) => change({ type: event.target.value })}>
              {edit && !writesFigures(edit.type) && <option value={edit.type}>{transactionTypeName(edit.type)}</option>}
              {transactionTypes.map((entry) => (
                <option key={entry.type} value={entry.type}>
                  {entry.label}
                </option>
              ))}
            </Select>
          </Field>
          <Field label="Date">
            <DateInput value={draft.date} max={todayIso} required={DATE_REQUIRED} onChange={(date) => change({ date })} />
          </Field>
          {hasPriceField(draft.type) && (
            <Field
              label={`Price per unit (${sign})`}
              className="col-span-2"
              hint={<PriceOnDateHint look={look} date={draft.date} onUse={offerUse ? (price) => typePrice(roundedPrice(price)) : undefined} />}
            >
              <Input inputMode="decimal" check={priceField.check} value={draft.price} onChange={(event) => typePrice(event.target.value)} />
            </Field>
          )}
          {hasUnitsField(draft.type) && (
            <Field label="Units" hint={unitsWorkedOut ? "Worked out from the amount and price" : undefined}>
              <Input
                inputMode="decimal"
                placeholder="100"
                disabled={figuresKept}
                required={needsUnits(draft.type) ? UNITS_REQUIRED : undefined}
                check={figuresKept ? undefined : unitsField.check}
                value={draft.units}
                onChange={(event) => {
                  setUnitsTyped(event.target.value.trim() !== "");
                  change({ units: event.target.value });
                }}
              />
            </Field>
          )}
          {hasAmountField(draft.type) && (
            <Field label={`Total amount (${sign})`} hint={amountHint}>
              <Input
                inputMode="decimal"
                placeholder={worked !== null ? upToTwoDecimals(worked) : undefined}
                disabled={figuresKept}
                required={emptyAmountRefusal(draft) ?? undefined}
                check={figuresKept ? undefined : amountField.check}
                value={draft.amount}
                onChange={(event) => typeAmount(event.target.value)}
              />
            </Field>
          )}
          <Field label={folioLabel(instrument?.kind)} optional className="col-span-2">
            <Input value={draft.folio} onChange={(event) => change({ folio: event.target.value })} />
          </Field>
        </div>
      )}
    </FormDialog>
  );
}
