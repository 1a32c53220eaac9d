import { Pencil } from "lucide-react";
import { DetailSection } from "../../charts";
import { type LoanCharge, loanChargesUntil, type LoanSummary, storedList } from "../../finance";
import { formatMoney } from "../../format";
import { Button } from "../../ui";
import { chargeLine, loanCostFoot, loanCostHead } from "./loanCost";
import { PanelLines } from "./PanelLines";

type LoanCostPanelProps = {
  data: Readonly<Record<string, unknown>>;
  summary: LoanSummary;
  closed: boolean;
  onAdd: () => void;
  onEditCharge: (index: number) => void;
  onEditPrepayment: (index: number) => void;
};

/** Interest and every fee over the loan's whole life, and what a rupee borrowed really costs. */
export function LoanCostPanel({ data, summary, closed, onAdd, onEditCharge, onEditPrepayment }: LoanCostPanelProps) {
  const charges = loanChargesUntil(data, "9999-12-31");
  const stored = storedList(data.charges);
  const prepayments = storedList(data.prepayments);
  const editOf = (charge: LoanCharge) => {
    const index = stored.findIndex((entry) => entry.date === charge.date && entry.kind === charge.kind && Number(entry.amount) === charge.amount);
    if (index >= 0) return () => onEditCharge(index);
    const prepayment = prepayments.findIndex((entry) => entry.date === charge.date && Number(entry.charge) === charge.amount);
    return prepayment >= 0 ? () => onEditPrepayment(prepayment) : null;
  };
  const addButton = !closed && (
    <Button size="sm" onClick={onAdd}>
      Add charge
    </Button>
  );
  return (
    <DetailSection title="Cost of this loan" sub="Interest and every fee, over the loan's whole life" action={addButton}>
      <div className="flex flex-col gap-3">
        <PanelLines lines={loanCostHead(summary)} />
        {charges.length === 0 ? (
          <div className="flex items-center justify-between gap-3 rounded-lg bg-soft px-3 py-2 text-[12.5px] text-ink-2">
            <span>Processing fee, mortgage registration or loan insurance? Add them to see the full cost</span>
            {addButton}
          </div>
        ) : (
          <PanelLines
            lines={charges.map((charge) => {
              const { label, hint } = chargeLine(charge);
              const edit = closed ? null : editOf(charge);
              return {
                label,
                hint,
                value: formatMoney(charge.amount),
                action: edit && (
                  <Button size="sm" variant="ghost" aria-label="Edit charge" onClick={edit}>
                    <Pencil size={13} />
                  </Button>
                ),
              };
            })}
          />
        )}
        <PanelLines lines={loanCostFoot(summary)} />
      </div>
    </DetailSection>
  );
}
