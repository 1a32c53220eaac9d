import { type IncomeRecord, incomeAmountOn, incomeFrequencies } from "../finance";
import type { Member } from "../data";
import { formatDate, formatMoney, formatMoneyShort, today } from "../format";
import { Avatar, Button, Card, joinClasses } from "../ui";
import { incomeTotals, sourceTiming } from "./cashFlowFigures";

export type IncomeSourcesCardProps = {
  incomes: readonly IncomeRecord[];
  members: readonly Member[];
  /** The member in view, for the empty text. */
  viewName: string | null;
  onAdd: () => void;
  onEdit: (record: IncomeRecord) => void;
};

export function IncomeSourcesCard({ incomes, members, viewName, onAdd, onEdit }: IncomeSourcesCardProps) {
  const date = today();
  const totals = incomeTotals(incomes, date);
  const frequencyLabel = (value: string) => (incomeFrequencies.find((entry) => entry.value === value)?.label ?? value).toLowerCase();
  return (
    <Card
      title="Income sources"
      sub="Take-home amounts, after tax and deductions"
      right={
        <Button size="sm" className="no-print" onClick={onAdd}>
          Add income
        </Button>
      }
    >
      {incomes.length === 0 ? (
        <p className="px-4 py-6 text-center text-[13px] text-muted">No income added yet{viewName ? ` for ${viewName}` : ""}.</p>
      ) : (
        <>
          <div className="num flex gap-4 border-b border-line px-4 py-2.5 text-[13px] text-ink-2">
            <span>
              <b className="font-semibold text-ink">{formatMoneyShort(totals.monthly)}</b> a month
            </span>
            <span>
              <b className="font-semibold text-ink">{formatMoneyShort(totals.yearly)}</b> a year
            </span>
          </div>
          <ul>
            {incomes.map((record) => {
              const member = members.find((entry) => entry.id === record.memberId);
              const ended = record.end !== null && record.end < date;
              return (
                <li key={record.id} className="border-b border-line last:border-b-0">
                  <button type="button" onClick={() => onEdit(record)} className="flex w-full items-center gap-3 px-4 py-2.5 text-left hover:bg-soft">
                    <span className={joinClasses("min-w-0 flex-1", ended && "opacity-60")}>
                      <span className="block truncate text-[13.5px] font-medium text-ink">{record.name}</span>
                      <span className="flex items-center gap-1.5 text-[12px] text-muted">
                        {member ? (
                          <>
                            <Avatar name={member.name} color={member.color ?? undefined} size={16} />
                            {member.name.split(" ")[0]} ·
                          </>
                        ) : (
                          "Joint ·"
                        )}{" "}
                        {sourceTiming(record, date, frequencyLabel(record.frequency), formatDate)}
                      </span>
                    </span>
                    <span className="num text-[13.5px] font-medium text-ink">
                      {formatMoney(record.frequency === "once" ? record.amount : incomeAmountOn(record, date))}
                    </span>
                  </button>
                </li>
              );
            })}
          </ul>
        </>
      )}
    </Card>
  );
}
