// A pension account's contributions by financial year, and the money taken
// out of it, kept apart: a withdrawal is neither a contribution nor part of
// the year's deduction.
import { taxLimits } from "../finance";
import { formatDate, formatMoney } from "../format";
import { DetailSection } from "../charts";
import { contributionYears, npsWithdrawals, type NpsWithdrawalRow } from "./npsAccount";

export function NpsContributions({ data, asOf }: { data: Record<string, unknown>; asOf: string }) {
  const years = contributionYears(data, asOf);
  const withdrawals = npsWithdrawals(data);
  const contributed = Number(data.contributed) || 0;
  return (
    <DetailSection
      title="Contributions"
      sub={`Your own count towards 80CCD(1B), up to ${formatMoney(taxLimits.nps)} a year over the ₹1.5 L of 80C; the employer's fall under 80CCD(2)`}
    >
      {years.length === 0 ? (
        <p className="text-[13px] text-muted">Contributions come from imported statements, one financial year at a time.</p>
      ) : (
        <>
          <table className="ledger">
            <thead>
              <tr>
                <th>Date</th>
                <th>Particulars</th>
                <th className="r">Your own</th>
                <th className="r">Employer's</th>
                <th className="r">Total</th>
              </tr>
            </thead>
            <tbody>
              {years.flatMap((year) => [
                <tr key={`fy-${year.fy}`} className="grp">
                  <td colSpan={2}>
                    {year.label}
                    {year.partial && <span className="font-normal text-muted"> · part of the year imported</span>}
                  </td>
                  <td className="r">{formatMoney(year.own)}</td>
                  <td className="r">{formatMoney(year.employer)}</td>
                  <td className="r">{formatMoney(year.own + year.employer)}</td>
                </tr>,
                ...(year.items.length === 0
                  ? [
                      <tr key={`none-${year.fy}`}>
                        <td colSpan={5} className="text-muted">
                          No contributions this year.
                        </td>
                      </tr>,
                    ]
                  : year.items.map((item) => (
                      <tr key={item.ref}>
                        <td className="whitespace-nowrap">{formatDate(item.date)}</td>
                        <td>{item.particulars}</td>
                        <td className="r">{formatMoney(item.employee)}</td>
                        <td className="r">{formatMoney(item.employer)}</td>
                        <td className="r">{formatMoney(item.total)}</td>
                      </tr>
                    ))),
              ])}
            </tbody>
          </table>
          <p className="mt-3 text-[12px] text-muted">
            {contributed > 0 ? `${formatMoney(contributed)} contributed since opening. ` : ""}Older years appear as you import their statements.
          </p>
        </>
      )}
      {withdrawals.length > 0 && <NpsWithdrawalTable withdrawals={withdrawals} />}
    </DetailSection>
  );
}

function NpsWithdrawalTable({ withdrawals }: { withdrawals: NpsWithdrawalRow[] }) {
  return (
    <>
      <h3 className="mt-5 mb-2 text-[13px] font-semibold text-ink">Withdrawals</h3>
      <table className="ledger">
        <thead>
          <tr>
            <th>Date</th>
            <th>Particulars</th>
            <th className="r">Withdrawn</th>
          </tr>
        </thead>
        <tbody>
          {withdrawals.map((row) => (
            <tr key={row.ref}>
              <td className="whitespace-nowrap">{formatDate(row.date)}</td>
              <td>{row.particulars}</td>
              <td className="r">{formatMoney(row.amount)}</td>
            </tr>
          ))}
        </tbody>
      </table>
      <p className="mt-3 text-[12px] text-muted">Money taken out of the account: not counted as a contribution, nor towards the deduction.</p>
    </>
  );
}
