import { Link } from "react-router";
import type { MoneyTotals } from "../dashboard";
import type { YearGrowthWithLoans } from "../finance";
import { addDays, formatMoneyShort, formatPct } from "../format";
import { HALF_RUPEE } from "./growthReport";

export type IncomeSavedSplitProps = {
  row: Pick<YearGrowthWithLoans, "a" | "b">;
  incomeFor: (from: string, to: string) => MoneyTotals | null;
};

/** What the year's income paid for, when income is recorded. */
export function IncomeSavedSplit({ row, incomeFor }: IncomeSavedSplitProps) {
  const totals = incomeFor(addDays(row.a, 1), row.b);
  if (!totals || totals.income < HALF_RUPEE) return null;
  const parts: [string, string][] = [
    ["Income", formatMoneyShort(totals.income)],
    [
      "Saved from income",
      `${formatMoneyShort(totals.savedFromIncome)}${totals.savingsRate != null ? ` · ${formatPct(totals.savingsRate, 0)}` : ""}`,
    ],
  ];
  if (totals.fromOther > HALF_RUPEE) parts.push(["From bank / other", formatMoneyShort(totals.fromOther)]);
  parts.push(["Spent", formatMoneyShort(totals.spent)]);
  parts.push(["EMIs & premiums", formatMoneyShort(totals.emiInterest + totals.emiPrincipal + totals.premiums)]);
  return (
    <div className="flex flex-wrap items-baseline gap-x-5 gap-y-1 rounded-lg bg-sunken px-3 py-2 text-[12.5px]">
      {parts.map(([label, amount]) => (
        <span key={label} className="text-muted">
          {label} <span className="num font-medium text-ink">{amount}</span>
        </span>
      ))}
      <Link to="/cashflow" className="no-print ml-auto font-medium text-primary hover:underline">
        Cash flow ›
      </Link>
    </div>
  );
}
