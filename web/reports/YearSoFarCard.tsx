import type { MoneyTotals } from "../dashboard";
import type { MonthChange } from "../finance";
import { formatMoneyShort } from "../format";
import { Card, Delta } from "../ui";
import { visibleAmount } from "./growthReport";
import { ThreePartBar } from "./ThreePartBar";
import { incomeWent, notFromIncomeYearNote, savedFromIncomeNote, yearChange } from "./yearSoFar";

export type YearSoFarCardProps = {
  rows: readonly MonthChange[];
  totals: MoneyTotals;
  title: string;
  hasIncome: boolean;
};

/** The year's change of net worth in its three parts, and where the year's income went. */
export function YearSoFarCard({ rows, totals, title, hasIncome }: YearSoFarCardProps) {
  const year = yearChange(rows);
  const went = incomeWent(totals);
  return (
    <Card title={title} sub="How much net worth grew: what investments earned, and new money from income or not" pad>
      {!year ? (
        <p className="text-[13px] text-muted">Nothing yet.</p>
      ) : (
        <div className="space-y-4 text-[13px]">
          <div>
            <div className="num text-[22px] font-semibold">
              <Delta value={visibleAmount(year.change)}>{formatMoneyShort(Math.abs(year.change))}</Delta>
            </div>
            <div className="num text-[12px] text-muted">
              net worth {formatMoneyShort(year.nwStart)} → {formatMoneyShort(year.nwEnd)}
            </div>
            <ThreePartBar figures={year} className="mt-2" />
          </div>
          <dl className="m-0 grid grid-cols-3 gap-3">
            {(
              [
                ["Investments earned", year.earned, null],
                ["Saved from income", year.fromIncome, savedFromIncomeNote(year.fromIncome, totals.income, hasIncome)],
                ["Not from income", year.notFromIncome, notFromIncomeYearNote(year.notFromIncome)],
              ] as const
            ).map(([label, amount, note]) => (
              <div key={label} className="min-w-0 rounded-lg bg-soft p-2.5">
                <dt className="text-[12px] text-muted">{label}</dt>
                <dd className="num m-0 text-[15px] font-semibold">
                  <Delta value={visibleAmount(amount)}>{formatMoneyShort(Math.abs(amount))}</Delta>
                  {note && <span className="block text-[11.5px] leading-snug font-normal text-muted">{note}</span>}
                </dd>
              </div>
            ))}
          </dl>
          {hasIncome && (
            <div>
              <div className="label-caps mb-1.5">Where the income went</div>
              <div className="num flex justify-between font-medium text-ink">
                <span>Income</span>
                <span>{formatMoneyShort(totals.income)}</span>
              </div>
              <ul className="mt-1 space-y-0.5 text-[12.5px] text-ink-2">
                {went.parts.map((part) => (
                  <li key={part.label} className="num flex justify-between gap-3">
                    <span>{part.label}</span>
                    <span>{formatMoneyShort(part.amount)}</span>
                  </li>
                ))}
              </ul>
              {went.fromElsewhere >= 0.5 && (
                <p className="mt-1.5 text-[12px] text-muted">Plus {formatMoneyShort(went.fromElsewhere)} in lump sums paid from money that isn't income.</p>
              )}
            </div>
          )}
        </div>
      )}
    </Card>
  );
}
