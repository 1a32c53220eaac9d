// The words around the next twelve months' bars.
import { formatMoneyShort } from "../format";
import type { ForecastMonth } from "./money/moneyTypes";

const sourcesNote =
  "Income from your income sources; maturities, interest and pensions from your holdings. Out: EMIs, premiums and contributions, then active SIPs. Spending isn't included.";
const noIncomeNote = "No income added yet: add salary and other income on the Cash flow page to see it here. ";

export function next12Summary(months: readonly ForecastMonth[], hasIncome: boolean): { subtitle: string; note: string } {
  const inflow = months.reduce((sum, month) => sum + month.inflow, 0);
  const outflow = months.reduce((sum, month) => sum + month.outflow, 0);
  const sips = months.reduce((sum, month) => sum + month.sips, 0);
  let subtitle = `${formatMoneyShort(inflow)} coming in · ${formatMoneyShort(outflow)} going out`;
  if (sips > 0) {
    // The first month is often part of a month: the second one tells the usual amount.
    const monthly = months[1]?.sips || months[0]?.sips || 0;
    subtitle += ` · ${formatMoneyShort(sips)} to SIPs (${formatMoneyShort(monthly)} a month)`;
  }
  return { subtitle, note: (hasIncome ? "" : noIncomeNote) + sourcesNote };
}
