import { useState } from "react";
import { endIncome, type IncomeRecord, toNumber } from "../../finance";
import { formatMoney } from "../../format";
import { Button, DateInput, Field, Modal } from "../../ui";
import { useLedgerWrite } from "./useLedgerWrite";

export function MoveOutDialog({ rent, date, onClose }: { rent: IncomeRecord; date: string; onClose: () => void }) {
  const write = useLedgerWrite();
  const [end, setEnd] = useState(date < rent.start ? rent.start : date);
  const deposit = toNumber(rent.meta.deposit);
  const tenant = typeof rent.meta.tenant === "string" && rent.meta.tenant ? rent.meta.tenant : "Tenant";
  const save = () => {
    if (!end || end < rent.start) return;
    void write(() => endIncome(rent.id, end), "Move-out recorded").then(onClose, () => undefined);
  };
  return (
    <Modal
      open
      onClose={onClose}
      title={`${tenant} moved out`}
      width={440}
      footer={
        <>
          <Button variant="ghost" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="primary" onClick={save}>
            Save
          </Button>
        </>
      }
    >
      <div className="flex flex-col gap-3">
        <Field label="Moved out on">
          <DateInput value={end} min={rent.start} onChange={setEnd} />
        </Field>
        <p className="text-[12.5px] text-muted">
          Rent stops after this date. The months until the next tenant count as empty.
          {deposit > 0 && ` Return the ${formatMoney(deposit)} deposit, less any deductions.`}
        </p>
      </div>
    </Modal>
  );
}
