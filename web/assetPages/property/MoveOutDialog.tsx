import { useState } from "react";
import { endIncome, type IncomeRecord, toNumber } from "../../finance";
import { formatMoney } from "../../format";
import { DateInput, Field, FormDialog } from "../../ui";
import { afterMoveIn, DATE_REQUIRED } from "./propertyRules";
import { useLedgerWrite } from "./useLedgerWrite";

export function MoveOutDialog({ rent, date, onClose }: { rent: IncomeRecord; date: string; onClose: () => void }) {
  const write = useLedgerWrite();
  const [end, setEnd] = useState(date < rent.start ? rent.start : date);
  const deposit = toNumber(rent.meta.deposit);
  const tenant = typeof rent.meta.tenant === "string" && rent.meta.tenant ? rent.meta.tenant : "Tenant";
  const save = async () => {
    await write(() => endIncome(rent.id, end), "Move-out recorded");
    onClose();
  };
  return (
    <FormDialog title={`${tenant} moved out`} submitLabel="Save" width={440} className="flex flex-col gap-3" onSubmit={save} onClose={onClose}>
      <Field label="Moved out on">
        <DateInput value={end} {...afterMoveIn(rent.start)} required={DATE_REQUIRED} onChange={setEnd} />
      </Field>
      <p className="text-[12.5px] text-muted">
        Rent stops after this date. The months until the next tenant count as empty.
        {deposit > 0 && ` Return the ${formatMoney(deposit)} deposit, less any deductions.`}
      </p>
    </FormDialog>
  );
}
