import { useEffect, useState } from "react";
import { setManualPrice } from "../data";
import { today } from "../format";
import { DateInput, Field, FormDialog, Input, priceRule } from "../ui";
import { PriceOnDateHint } from "./PriceOnDateHint";
import { DATE_REQUIRED } from "./transactionForm";
import { usePriceLookup } from "./usePriceLookup";

export type SetPriceDialogProps = { instrumentId: number; onClose: () => void; onSaved: () => void };

const PRICE_REQUIRED = "Enter the price per unit";
const price = priceRule();

/** The user's own price for a day, for what no service prices. */
export function SetPriceDialog({ instrumentId, onClose, onSaved }: SetPriceDialogProps) {
  const todayIso = today();
  const [date, setDate] = useState(todayIso);
  const [text, setText] = useState("");
  const [typed, setTyped] = useState(false);
  const look = usePriceLookup(instrumentId, date);

  useEffect(() => {
    if (look.state === "ok" && !typed) setText(String(Math.round(look.p.price * 10_000) / 10_000));
  }, [look, typed]);

  const save = async () => {
    await setManualPrice(instrumentId, date, price.read(text)!);
    onSaved();
  };

  return (
    <FormDialog width={440} className="flex flex-col gap-4" title="Set price manually" submitLabel="Save" onSubmit={save} onClose={onClose}>
      <p className="text-[13px] text-ink-2">For unlisted holdings or when a quote isn't available. The next automatic refresh with a newer date replaces it.</p>
      <Field label="Price on">
        <DateInput value={date} max={todayIso} required={DATE_REQUIRED} onChange={setDate} />
      </Field>
      <Field label="Price per unit" showsFailure hint={<PriceOnDateHint look={look} date={date} />}>
        <Input
          autoFocus
          inputMode="decimal"
          required={PRICE_REQUIRED}
          check={price.check}
          value={text}
          onChange={(event) => {
            setTyped(true);
            setText(event.target.value);
          }}
        />
      </Field>
    </FormDialog>
  );
}
