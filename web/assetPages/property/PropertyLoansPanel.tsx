import { Link2, Plus, Unlink } from "lucide-react";
import { useState } from "react";
import { DetailSection } from "../../charts";
import { type LinkedLoan, linkToProperty, type PropertyPosition } from "../../finance";
import { errorMessage } from "../../data";
import { formatMoney } from "../../format";
import { Button, useToast } from "../../ui";
import { LinkLoanOrRent } from "./LinkLoanOrRent";
import { propertyLoanRow } from "./propertyLoanRow";
import { useLedgerWrite } from "./useLedgerWrite";

export function PropertyLoansPanel({
  propertyId,
  loans,
  position,
  date,
  onAddLoan,
}: {
  propertyId: number;
  loans: readonly LinkedLoan[];
  position: PropertyPosition;
  date: string;
  onAddLoan: () => void;
}) {
  const write = useLedgerWrite();
  const toast = useToast();
  const [linking, setLinking] = useState(false);
  const unlink = (loan: LinkedLoan) =>
    write(() => linkToProperty("assets", loan.id, null), "Loan unlinked").catch((error) => toast(errorMessage(error), "err"));

  return (
    <DetailSection
      title="Loans"
      sub="Loans taken for this property. Their interest is part of what it costs you, and of its tax."
      stats={
        loans.length > 0
          ? [
              { label: "still owed", value: formatMoney(position.loanOutstanding) },
              { label: "your equity", value: formatMoney(position.equity) },
              { label: "interest paid", value: formatMoney(position.interestPaid) },
            ]
          : []
      }
      action={
        <div className="flex gap-2">
          <Button size="sm" variant="ghost" onClick={() => setLinking(true)}>
            <Link2 size={14} /> Link a loan
          </Button>
          <Button size="sm" onClick={onAddLoan}>
            <Plus size={14} /> Add loan
          </Button>
        </div>
      }
    >
      {loans.length === 0 ? (
        <p className="text-[13px] text-muted">
          No loan linked. Bought or built on a loan? Link it here (a plot loan and a construction loan can both be linked).
        </p>
      ) : (
        <table className="ledger">
          <thead>
            <tr>
              <th>Loan</th>
              <th className="r">Borrowed</th>
              <th className="r">Interest paid</th>
              <th className="r">Owed today</th>
              <th />
            </tr>
          </thead>
          <tbody>
            {loans.map((loan) => {
              const row = propertyLoanRow(loan.data, date);
              return (
                <tr key={loan.id}>
                  <td>
                    {loan.name}
                    <div className="text-[12px] text-muted">{row.under}</div>
                  </td>
                  <td className="r">{row.borrowed}</td>
                  <td className="r">{row.interestPaid}</td>
                  <td className="r">{row.owed}</td>
                  <td className="r">
                    <Button size="sm" variant="ghost" aria-label={`Unlink ${loan.name}`} title="Unlink from this property" onClick={() => void unlink(loan)}>
                      <Unlink size={13} />
                    </Button>
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
      {linking && <LinkLoanOrRent what="loan" propertyId={propertyId} onClose={() => setLinking(false)} />}
    </DetailSection>
  );
}
