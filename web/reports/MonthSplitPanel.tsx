import type { MonthChange } from "../finance";
import { formatMoneyShort, formatSignedMoney } from "../shell/format";
import { Badge, Card, Delta } from "../ui";
import { wealthBadge } from "./cashFlowFigures";
import { longMonth } from "./monthNames";

/** "Why your wealth moved": this month's change of net worth as earned plus new money. */
export function MonthSplitPanel({ last, current, hasIncome }: { last: MonthChange; current: MonthChange; hasIncome: boolean }) {
  const month = longMonth(current.key);
  const lines: [string, number, string | null][] = [
    ["Investments earned", current.earned, null],
    ["From income", current.fromIncome, hasIncome ? null : "add income below to split this"],
    ["Not from income", current.notFromIncome, current.notFromIncome < 0 ? "more taken out than put in" : "bank balances, gifts, sales"],
  ];
  return (
    <Card title="Why your wealth moved" sub="Net worth change = investments earned + new money" right={<Badge>{wealthBadge(current, month)}</Badge>} pad>
      <dl className="m-0 space-y-2 text-[13px]">
        <div className="flex justify-between text-muted">
          <dt>Net worth where {month} started</dt>
          <dd className="num m-0 text-ink">{formatMoneyShort(current.nwStart)}</dd>
        </div>
        {lines.map(([label, amount, note]) => (
          <div key={label} className="flex items-baseline justify-between gap-3">
            <dt className="text-ink-2">
              + {label}
              {note && <div className="text-[11.5px] text-muted">{note}</div>}
            </dt>
            <dd className="num m-0 font-medium">
              <Delta value={amount}>{formatMoneyShort(Math.abs(amount))}</Delta>
            </dd>
          </div>
        ))}
        <div className="flex justify-between border-t border-line pt-2 font-semibold text-ink">
          <dt>= Today</dt>
          <dd className="num m-0">
            {formatMoneyShort(current.nwEnd)}{" "}
            <Delta value={current.change}>
              {formatMoneyShort(Math.abs(current.change))}
              {current.partial ? " so far" : ""}
            </Delta>
          </dd>
        </div>
      </dl>
      <p className="mt-2 text-[12px] text-muted">
        {current.borrowed > 0.5 ? `Borrowed ${formatMoneyShort(current.borrowed)}: not counted.` : "Borrowed: none."} Loans never count as growth.
      </p>
      <p className="mt-2 border-t border-line pt-2 text-[12px] text-muted">
        {longMonth(last.key)} {formatSignedMoney(last.change)} · Investments earned {formatSignedMoney(last.earned)} · From income{" "}
        {formatSignedMoney(last.fromIncome)} · Not from income {formatSignedMoney(last.notFromIncome)}
      </p>
    </Card>
  );
}
