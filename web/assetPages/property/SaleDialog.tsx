import { useState } from "react";
import { recordPropertySale } from "../../finance";
import { errorMessage } from "../../data";
import { parseAmount, today } from "../../format";
import { Button, DateInput, Field, Input, Modal } from "../../ui";
import { DialogError } from "./DialogError";
import { useLedgerWrite } from "./useLedgerWrite";
import { saleError } from "./valuationRows";

/** `wholeValue`: today's value of the whole property, the price it starts at. */
export function SaleDialog({ assetId, wholeValue, onClose }: { assetId: number; wholeValue: number; onClose: () => void }) {
  const write = useLedgerWrite();
  const now = today();
  const [date, setDate] = useState(now);
  const [price, setPrice] = useState(wholeValue > 0 ? String(Math.round(wholeValue)) : "");
  const [costs, setCosts] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  const save = async () => {
    const found = saleError(price, date, now);
    setError(found);
    if (found) return;
    setSaving(true);
    try {
      await write(
        () => recordPropertySale(assetId, { date, price: parseAmount(price) ?? 0, costs: Math.max(0, parseAmount(costs) ?? 0) }),
        "Sale recorded",
      );
      onClose();
    } catch (failure) {
      setError(errorMessage(failure));
    } finally {
      setSaving(false);
    }
  };

  return (
    <Modal
      open
      onClose={onClose}
      title="Record sale"
      width={440}
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="primary" loading={saving} onClick={() => void save()}>
            Record sale
          </Button>
        </>
      }
    >
      <form
        className="flex flex-col gap-3"
        onSubmit={(event) => {
          event.preventDefault();
          void save();
        }}
      >
        <Field label="Sold on">
          <DateInput value={date} max={now} onChange={setDate} />
        </Field>
        <Field label="Sale price (₹)" hint="For the whole property">
          <Input autoFocus inputMode="decimal" value={price} onChange={(event) => setPrice(event.target.value)} />
        </Field>
        <Field label="Selling costs (₹)" optional hint="Brokerage, legal">
          <Input inputMode="decimal" value={costs} onChange={(event) => setCosts(event.target.value)} />
        </Field>
        <p className="text-[12.5px] text-muted">
          Linked loans should be closed separately (mark them repaid on the Loans page). The property moves to Closed and leaves your net worth.
        </p>
        <DialogError error={error} />
      </form>
    </Modal>
  );
}
