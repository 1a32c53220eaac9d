import { useQuery } from "@tanstack/react-query";
import { useEffect, useState } from "react";
import { saveSipPlan } from "../finance";
import { queryKeys } from "../app";
import { addTransaction, errorMessage, type Transaction, updateTransaction } from "../data";
import { formatNumber, parseAmount, today } from "../format";
import { Button, DateInput, Field, Input, Modal, Select, Switch } from "../ui";
import { loadInstrument } from "./instrumentRead";
import { PriceOnDateHint } from "./PriceOnDateHint";
import {
  hasAmountField,
  hasPriceField,
  hasUnitsField,
  sipDay,
  sipPlanToSave,
  startDraft,
  transactionToSave,
  type TransactionDraft,
  unitsFromAmount,
  workedOutAmount,
} from "./transactionForm";
import { type TransactionType, transactionTypes } from "./transactionTypes";
import { usePriceLookup } from "./usePriceLookup";

export type SavedKind = "txn" | "sip";

export type TransactionDialogProps = {
  instrumentId: number;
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

/** One transaction of a holding, added or edited; for a fund being added, a monthly SIP instead. */
export function TransactionDialog({ instrumentId, memberId, currency, lastPrice, onClose, onSaved, title, allowSip = false, edit }: TransactionDialogProps) {
  const editing = Boolean(edit);
  const todayIso = today();
  const { data: instrument } = useQuery({ queryKey: queryKeys.instrument(instrumentId), queryFn: () => loadInstrument(instrumentId) });
  const [draft, setDraft] = useState<TransactionDraft>(() => startDraft(edit, lastPrice, todayIso));
  // An edited row keeps its own price: the lookup would silently re-price it.
  const [priceTyped, setPriceTyped] = useState(editing && edit?.price != null);
  const [unitsTyped, setUnitsTyped] = useState(editing);
  const [sipMode, setSipMode] = useState(false);
  const [sip, setSip] = useState({ amount: "", start: todayIso, folio: "" });
  const [error, setError] = useState("");
  const [busy, setBusy] = useState(false);
  const look = usePriceLookup(instrumentId, draft.date);
  const sign = currency === "INR" ? "₹" : currency;
  const offersSip = allowSip && !editing && instrument?.kind === "mf";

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

  const save = async () => {
    setError("");
    if (sipMode) {
      const outcome = sipPlanToSave(sip, instrumentId, memberId);
      if (!outcome.ok) return setError(outcome.error);
      await write(async () => {
        await saveSipPlan(outcome.plan);
        onSaved("sip");
      });
      return;
    }
    const outcome = transactionToSave(draft, priceTyped);
    if (!outcome.ok) return setError(outcome.error);
    await write(async () => {
      if (edit) await updateTransaction(edit.id, outcome.fields);
      else await addTransaction({ ...outcome.fields, instrument_id: instrumentId, member_id: memberId });
      onSaved("txn");
    });
  };
  const write = async (work: () => Promise<void>) => {
    setBusy(true);
    try {
      await work();
    } catch (failure) {
      setError(errorMessage(failure));
    } finally {
      setBusy(false);
    }
  };

  const worked = workedOutAmount(draft);
  const amountTyped = draft.amount.trim() !== "";
  const unitsWorkedOut = !unitsTyped && amountTyped && draft.units !== "";
  const foundPrice = look.state === "ok" ? roundedPrice(look.p.price) : null;
  const offerUse = priceTyped && foundPrice !== null && parseAmount(draft.price) !== Number(foundPrice);
  let amountHint: string | null = null;
  if (draft.type !== "dividend") {
    amountHint =
      !amountTyped && worked !== null
        ? `Units × price = ${upToTwoDecimals(worked)}`
        : "Include charges if any. Enter just the amount (e.g. a SIP) to work out units.";
  }

  return (
    <Modal
      open
      onClose={onClose}
      width={520}
      title={title ?? (editing ? "Edit transaction" : "Add transaction")}
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="primary" loading={busy} onClick={() => void save()}>
            {sipMode ? "Set up SIP" : editing ? "Save changes" : "Add transaction"}
          </Button>
        </>
      }
    >
      <form
        className="flex flex-col gap-4"
        onSubmit={(event) => {
          event.preventDefault();
          void save();
        }}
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
              <Input inputMode="decimal" placeholder="10,000" autoFocus value={sip.amount} onChange={(event) => setSip({ ...sip, amount: event.target.value })} />
            </Field>
            <Field label="First instalment" hint={`Then on day ${sipDay(sip.start)} of every month`}>
              <DateInput value={sip.start} max={todayIso} onChange={(start) => setSip({ ...sip, start })} />
            </Field>
            <Field label="Folio number" optional className="col-span-2">
              <Input value={sip.folio} onChange={(event) => setSip({ ...sip, folio: event.target.value })} />
            </Field>
          </div>
        ) : (
          <div className="grid grid-cols-2 gap-4">
            <Field label="Type">
              <Select value={draft.type} onChange={(event) => change({ type: event.target.value as TransactionType })}>
                {transactionTypes.map((entry) => (
                  <option key={entry.type} value={entry.type}>
                    {entry.label}
                  </option>
                ))}
              </Select>
            </Field>
            <Field label="Date">
              <DateInput value={draft.date} max={todayIso} onChange={(date) => change({ date })} />
            </Field>
            {hasPriceField(draft.type) && (
              <Field
                label={`Price per unit (${sign})`}
                className="col-span-2"
                hint={<PriceOnDateHint look={look} date={draft.date} onUse={offerUse ? (price) => change({ price: roundedPrice(price) }) : undefined} />}
              >
                <Input inputMode="decimal" value={draft.price} onChange={(event) => typePrice(event.target.value)} />
              </Field>
            )}
            {hasUnitsField(draft.type) && (
              <Field label="Units" hint={unitsWorkedOut ? "Worked out from the amount and price" : undefined}>
                <Input
                  inputMode="decimal"
                  placeholder="100"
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
        {error && (
          <p role="alert" className="text-[13px] text-loss">
            {error}
          </p>
        )}
        <button type="submit" hidden />
      </form>
    </Modal>
  );
}
