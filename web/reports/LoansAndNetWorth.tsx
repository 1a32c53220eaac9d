import type { YearGrowthWithLoans } from "../finance";
import { DASH, formatMoneyShort } from "../format";
import { Card, Delta, ScrollBox } from "../ui";
import { HALF_RUPEE } from "./growthReport";

const hasLoanFigures = (row: YearGrowthWithLoans) =>
  [row.owedStart, row.owedEnd, row.borrowed, row.repaid].some((amount) => Math.abs(amount) >= HALF_RUPEE);

/** What was owed year by year, and how paying it down moved net worth. */
export function LoansAndNetWorth({ rows }: { rows: readonly YearGrowthWithLoans[] }) {
  const shown = rows.filter(hasLoanFigures).reverse();
  return (
    <Card title="Loans and net worth" sub="Paying down a loan raises net worth just like saving does">
      <ScrollBox label="Loans and net worth">
        <table className="ledger">
          <thead>
            <tr>
              <th>Year</th>
              <th className="r">Owed at start</th>
              <th className="r">Borrowed</th>
              <th className="r">Repaid</th>
              <th className="r">Owed at end</th>
              <th className="r">Net worth change</th>
            </tr>
          </thead>
          <tbody>
            {shown.map((row) => (
              <tr key={row.year}>
                <td className="font-medium text-ink">{row.label}</td>
                <td className="r">{formatMoneyShort(row.owedStart)}</td>
                <td className="r">{Math.abs(row.borrowed) < HALF_RUPEE ? DASH : formatMoneyShort(row.borrowed)}</td>
                <td className="r">{formatMoneyShort(row.repaid)}</td>
                <td className="r">{formatMoneyShort(row.owedEnd)}</td>
                <td className="r">
                  <Delta value={row.nwEnd - row.nwStart}>{formatMoneyShort(Math.abs(row.nwEnd - row.nwStart))}</Delta>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </ScrollBox>
    </Card>
  );
}
