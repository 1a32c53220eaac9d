import { Pencil, Trash2 } from "lucide-react";
import type { Transaction } from "../data";
import { DASH, formatDate, formatNumber, formatUnits, fyLabel } from "../format";
import { Badge, Button, ScrollBox } from "../ui";
import { foldsByFy, groupByFy } from "./fyGroups";
import { ExpandAllYears, FyGroupRows } from "./FyGroupRows";
import { transactionTypeName } from "./transactionTypes";
import { transactionYear } from "./transactionYear";
import { useYearExpansion } from "./useYearExpansion";

export type TransactionsTableProps = {
  txns: readonly Transaction[];
  /** Rupees in the holding's own money. */
  money: (amount: number) => string;
  onEdit: (txn: Transaction) => void;
  onDelete: (txn: Transaction) => void;
};

function SourceBadge({ txn }: { txn: Transaction }) {
  if (txn.source === "cas") return <Badge>CAS</Badge>;
  if (txn.source === "yahoo-dividend")
    return (
      <span className="text-[12px] text-muted" title="Added from Yahoo's dividend history">
        Yahoo
      </span>
    );
  if (txn.source === "sip") {
    if (txn.note?.startsWith("Not found in CAS")) return <Badge tone="warning">Not in CAS</Badge>;
    return (
      <span title="Added from your SIP plan; replaced by the real entry when a CAS arrives">
        <Badge tone="outline">Auto SIP · expected</Badge>
      </span>
    );
  }
  return <span className="text-[12px] text-muted">Manual</span>;
}

function Amount({ amountMinor, money }: { amountMinor: number; money: (amount: number) => string }) {
  const amount = amountMinor / 100;
  if (amount < 0)
    return (
      <span className="text-primary" title="Money you received">
        +{money(-amount)}
      </span>
    );
  return <>{money(amount)}</>;
}

const newestFirst = (a: Transaction, b: Transaction) => (a.date === b.date ? b.id - a.id : a.date < b.date ? 1 : -1);

/** Every transaction of a holding, newest first; a long history folds by financial year. */
export function TransactionsTable({ txns, money, onEdit, onDelete }: TransactionsTableProps) {
  const rows = [...txns].sort(newestFirst);
  const groups = groupByFy(rows, (txn) => txn.date);
  const folds = foldsByFy(rows.length, groups.length);
  const years = useYearExpansion(groups.map((group) => group.fy));
  if (rows.length === 0) return <p className="py-4 text-center text-[13px] text-muted">No transactions yet.</p>;

  const line = (txn: Transaction) => {
    const what = `${transactionTypeName(txn.type)} on ${formatDate(txn.date)}`;
    return (
      <tr key={txn.id}>
        <td className="num whitespace-nowrap">{formatDate(txn.date)}</td>
        <td title={txn.note ?? undefined}>{transactionTypeName(txn.type)}</td>
        <td>
          <SourceBadge txn={txn} />
        </td>
        <td className="r">{txn.units ? formatUnits(txn.units) : DASH}</td>
        <td className="r">{txn.price == null ? DASH : formatNumber(txn.price, 2)}</td>
        <td className="r">
          <Amount amountMinor={txn.amount_minor} money={money} />
        </td>
        <td className="w-[76px] text-right whitespace-nowrap">
          <Button variant="ghost" size="sm" aria-label={`Edit ${what}`} onClick={() => onEdit(txn)}>
            <Pencil size={13} aria-hidden="true" />
          </Button>
          <Button variant="ghost" size="sm" aria-label={`Delete ${what}`} onClick={() => onDelete(txn)}>
            <Trash2 size={13} aria-hidden="true" />
          </Button>
        </td>
      </tr>
    );
  };

  return (
    <div>
      {folds && (
        <div className="flex flex-wrap items-center justify-between gap-2 px-4 pt-3 pb-1 text-[12px] text-muted">
          <span>Showing {fyLabel(groups[0].fy)}. Earlier years are folded; pick one to open it.</span>
          <ExpandAllYears all={years.all} setAll={years.setAll} years={groups.length} />
        </div>
      )}
      <ScrollBox label="Transactions">
        <table className="ledger">
          <thead>
            <tr>
              <th>Date</th>
              <th>Type</th>
              <th>Source</th>
              <th className="r">Units</th>
              <th className="r">Price</th>
              <th className="r">Amount</th>
              <th aria-label="Actions" />
            </tr>
          </thead>
          <tbody>
            {folds ? (
              <FyGroupRows
                groups={groups}
                isOpen={years.isOpen}
                toggle={years.toggle}
                noun={["transaction", "transactions"]}
                row={line}
                summary={(yearRows) => {
                  const year = transactionYear(yearRows);
                  return (
                    <>
                      <td className="font-normal text-muted">{year.types.join(", ")}</td>
                      <td />
                      <td className="r">{formatUnits(year.units)}</td>
                      <td className="r" title="Average price paid for the units bought this year">
                        {year.avgPrice === null ? "" : `${formatNumber(year.avgPrice, 2)} avg`}
                      </td>
                      <td className="r">{money(year.net)}</td>
                      <td />
                    </>
                  );
                }}
              />
            ) : (
              rows.map(line)
            )}
          </tbody>
        </table>
      </ScrollBox>
    </div>
  );
}
