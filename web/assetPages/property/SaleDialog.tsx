import { useState } from "react";
import { recordPropertySale } from "../../finance";
import { today } from "../../format";
import { DateInput, Field, FormDialog, Input } from "../../ui";
import { SALE_PRICE, saleDateBounds, salePrice, sellingCosts } from "./propertyRules";
import { useLedgerWrite } from "./useLedgerWrite";

/** `wholeValue`: today's value of the whole property, the price it starts at; `purchased`: the date it was bought, when recorded. */
export function SaleDialog({ assetId, wholeValue, purchased, onClose }: { assetId: number; wholeValue: number; purchased: string | null; onClose: () => void }) {
  const write = useLedgerWrite();
  const now = today();
  const [date, setDate] = useState(now);
  const [price, setPrice] = useState(wholeValue > 0 ? String(Math.round(wholeValue)) : "");
  const [costs, setCosts] = useState("");

  const save = async () => {
    await write(() => recordPropertySale(assetId, { date, price: salePrice.read(price)!, costs: sellingCosts.read(costs) ?? 0 }), "Sale recorded");
    onClose();
  };

  return (
    <FormDialog title="Record sale" submitLabel="Record sale" width={440} className="flex flex-col gap-3" onSubmit={save} onClose={onClose}>
      <Field label="Sold on">
        <DateInput value={date} {...saleDateBounds(now, purchased)} onChange={setDate} />
      </Field>
      <Field label="Sale price (₹)" hint="For the whole property">
        <Input autoFocus inputMode="decimal" required={SALE_PRICE} check={salePrice.check} value={price} onChange={(event) => setPrice(event.target.value)} />
      </Field>
      <Field label="Selling costs (₹)" optional hint="Brokerage, legal">
        <Input inputMode="decimal" check={sellingCosts.check} value={costs} onChange={(event) => setCosts(event.target.value)} />
      </Field>
      <p className="text-[12.5px] text-muted">
        Linked loans should be closed separately (mark them repaid on the Loans page). The property moves to Closed and leaves your net worth.
      </p>
    </FormDialog>
  );
}
