import { DetailSection } from "../../charts";
import { type PropertyInput, propertyCarryByFy, propertyMonthCarry } from "../../finance";
import { formatMoney, formatMoneyShort, formatMonth, formatPct, fyLabel } from "../../format";
import { emiCoverShare } from "./rentTerms";

function Line({ label, amount, bold = false }: { label: string; amount: string; bold?: boolean }) {
  return (
    <div className={`flex justify-between gap-4 py-1 text-[13px] ${bold ? "border-t border-line pt-2 font-semibold text-ink" : "text-ink-2"}`}>
      <span>{label}</span>
      <span className="num whitespace-nowrap">{amount}</span>
    </div>
  );
}

/** What the property asks of the owner each month, and by year. */
export function MonthlyCarryPanel({ input, date }: { input: PropertyInput; date: string }) {
  if (input.loans.length === 0 && input.rents.length === 0) return null;
  const month = date.slice(0, 7);
  const now = propertyMonthCarry(input, month);
  const years = propertyCarryByFy(input, date).slice(0, 6);
  const covered = emiCoverShare(now.rent, now.emi);
  return (
    <DetailSection title="Monthly carry" sub={`What this property asks of you in ${formatMonth(month)}: rent in, EMI and upkeep out`}>
      <div className="grid grid-cols-2 gap-6">
        <div>
          <Line label="Rent" amount={formatMoney(now.rent)} />
          {now.emi > 0 && <Line label={`EMI (${formatMoneyShort(now.interest)} of it interest)`} amount={`−${formatMoney(now.emi)}`} />}
          {now.upkeep > 0 && <Line label="Maintenance and property tax, a month" amount={`−${formatMoney(now.upkeep)}`} />}
          <Line bold label={now.net < 0 ? "You put in" : "Left over"} amount={`${formatMoney(Math.abs(now.net))} a month`} />
        </div>
        <div className="text-[13px] text-ink-2">
          {covered === null ? (
            <p>No EMI this month. The rent, less upkeep, is what the property earns you.</p>
          ) : (
            <>
              <p>
                <span className="num font-semibold text-ink">{formatPct(covered, 0)}</span> of the EMI is paid by the rent
              </p>
              <div
                className="mt-2 h-2 overflow-hidden rounded-full bg-sunken"
                role="img"
                aria-label={`Rent covers ${formatPct(covered, 0)} of the EMI`}
              >
                <div className="h-full rounded-full bg-primary" style={{ width: `${Math.min(1, covered) * 100}%` }} />
              </div>
              <p className="mt-2 text-[12.5px] text-muted">
                {covered >= 1 ? "The rent pays the whole EMI." : `${formatMoney(now.emi - now.rent)} of the EMI comes from your pocket.`}
              </p>
            </>
          )}
        </div>
      </div>
      {years.length > 0 && (
        <table className="ledger mt-4">
          <thead>
            <tr>
              <th>Year</th>
              <th className="r">Rent</th>
              <th className="r">EMIs</th>
              <th className="r">Upkeep</th>
              <th className="r">You put in</th>
              <th className="r">EMI covered</th>
            </tr>
          </thead>
          <tbody>
            {years.map((year) => (
              <tr key={year.fy}>
                <td>{fyLabel(year.fy)}</td>
                <td className="r">{formatMoney(year.rent)}</td>
                <td className="r">{formatMoney(year.emi)}</td>
                <td className="r">{formatMoney(year.upkeep)}</td>
                <td className={`r ${year.net > 0 ? "text-primary" : ""}`}>{year.net > 0 ? `+${formatMoney(year.net)}` : formatMoney(-year.net)}</td>
                <td className="r">{year.emiCovered === null ? "—" : formatPct(emiCoverShare(year.rent, year.emi), 0)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </DetailSection>
  );
}
