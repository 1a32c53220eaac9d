import { useEffect, useState } from "react";
import { errorMessage, setManualPrice } from "../data";
import { parseAmount, today } from "../format";
import { Button, DateInput, Field, Input, Modal } from "../ui";
import { PriceOnDateHint } from "./PriceOnDateHint";
import { usePriceLookup } from "./usePriceLookup";

export type SetPriceDialogProps = { instrumentId: number; onClose: () => void; onSaved: () => void };

/** The user's own price for a day, for what no service prices. */
export function SetPriceDialog({ instrumentId, onClose, onSaved }: SetPriceDialogProps) {
  const todayIso = today();
  const [date, setDate] = useState(todayIso);
  const [price, setPrice] = useState("");
  const [typed, setTyped] = useState(false);
  const [error, setError] = useState("");
  const [busy, setBusy] = useState(false);
  const look = usePriceLookup(instrumentId, date);

  useEffect(() => {
    if (look.state === "ok" && !typed) setPrice(String(Math.round(look.p.price * 10_000) / 10_000));
  }, [look, typed]);

  const save = async () => {
    const value = parseAmount(price);
    if (value === null || value <= 0) return setError("Enter the price per unit");
    setError("");
    setBusy(true);
    try {
      await setManualPrice(instrumentId, date, value);
      onSaved();
    } catch (failure) {
      setError(errorMessage(failure));
    } finally {
      setBusy(false);
    }
  };

  return (
    <Modal
      open
      onClose={onClose}
      width={440}
      title="Set price manually"
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="primary" loading={busy} onClick={() => void save()}>
            Save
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
        <p className="text-[13px] text-ink-2">For unlisted holdings or when a quote isn't available. The next automatic refresh with a newer date replaces it.</p>
        <Field label="Price on">
          <DateInput value={date} max={todayIso} onChange={setDate} />
        </Field>
        <Field label="Price per unit" error={error || undefined} hint={<PriceOnDateHint look={look} date={date} />}>
          <Input
            autoFocus
            inputMode="decimal"
            value={price}
            onChange={(event) => {
              setTyped(true);
              setPrice(event.target.value);
            }}
          />
        </Field>
        <button type="submit" hidden />
      </form>
    </Modal>
  );
}
