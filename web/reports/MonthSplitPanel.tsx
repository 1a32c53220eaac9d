import type { ReactNode } from "react";
import type { MonthRecord } from "../dashboard";
import type { MonthChange, Track } from "../finance";
import { formatMoneyShort, formatSignedMoney } from "../format";
import { Badge, Button, Card, Delta, joinClasses } from "../ui";
import { wealthBadge } from "./cashFlowFigures";
import { HALF_RUPEE, visibleAmount } from "./growthReport";
import { dayMonth, longMonth } from "./monthNames";
import { largestMover } from "./monthSources";
import { ThreePartBar } from "./ThreePartBar";
import { earnedNote, fromIncomeNote, notFromIncomeNote } from "./wealthMovedNotes";

export type MonthSplitPanelProps = {
  last: MonthChange;
  current: MonthChange;
  /** This month's money record. */
  month: MonthRecord | undefined;
  tracks: readonly Track[];
  hasIncome: boolean;
  /** An income of this month pays later in the month. */
  incomeToCome: boolean;
  /** Brings the month-by-month block into view. */
  onMonthByMonth: () => void;
};

type LineProps = { sign: string; label: string; note: string | null; className?: string; children: ReactNode };

// A term and its figure; a list of terms may hold nothing else, so the sign stands inside the term.
function Line({ sign, label, note, className, children }: LineProps) {
  return (
    <div className={joinClasses("flex items-baseline gap-2", className)}>
      <dt className="flex min-w-0 flex-1 items-baseline gap-2 text-ink-2">
        <span className="w-3 shrink-0 text-muted">{sign}</span>
        <span className="min-w-0 flex-1">
          {label}
          {note && <span className="block truncate text-[11.5px] text-muted">{note}</span>}
        </span>
      </dt>
      <dd className="num m-0 font-medium">{children}</dd>
    </div>
  );
}

/** "Why your wealth moved": this month's change of net worth as earned plus new money, and last month's beside it. */
export function MonthSplitPanel({ last, current, month, tracks, hasIncome, incomeToCome, onMonthByMonth }: MonthSplitPanelProps) {
  const name = longMonth(current.key);
  const amount = (value: number) => <Delta value={visibleAmount(value)}>{formatMoneyShort(Math.abs(value))}</Delta>;
  return (
    <Card title="Why your wealth moved" sub="Net worth change = investments earned + new money" pad>
      <Badge className="mb-3">{wealthBadge(current, name)}</Badge>
      <dl className="m-0 space-y-2 text-[13px]">
        <Line sign="" label={`${dayMonth(current.a)} net worth`} note={`where ${name} started`}>
          <span className="text-ink">{formatMoneyShort(current.nwStart)}</span>
        </Line>
        <Line sign="+" label="Investments earned" note={earnedNote(largestMover(tracks, current))}>
          {amount(current.earned)}
        </Line>
        <Line sign="+" label="From income" note={fromIncomeNote(current, month, hasIncome, incomeToCome)}>
          {amount(current.fromIncome)}
        </Line>
        <Line sign="+" label="Not from income" note={notFromIncomeNote(current, month)}>
          {amount(current.notFromIncome)}
        </Line>
        <Line sign="=" label={`Today · ${dayMonth(current.b)}`} note={null} className="border-t border-line pt-2 font-semibold text-ink">
            <span className="text-ink">{formatMoneyShort(current.nwEnd)}</span>{" "}
            <Delta value={visibleAmount(current.change)}>
              {formatMoneyShort(Math.abs(current.change))}
              {current.partial ? " so far" : ""}
            </Delta>
        </Line>
      </dl>
      <p className="mt-2 text-[12px] text-muted">
        {current.borrowed >= HALF_RUPEE ? `Borrowed ${formatMoneyShort(current.borrowed)}: not counted.` : "Borrowed: none."} Loans never count as growth.
      </p>
      <div className="mt-3 space-y-1.5 border-t border-line pt-3 text-[12px] text-muted">
        <div className="flex items-center gap-3">
          <span className="font-medium text-ink">{longMonth(last.key)}</span>
          <Delta value={visibleAmount(last.change)}>{formatMoneyShort(Math.abs(last.change))}</Delta>
          <ThreePartBar figures={last} className="flex-1" />
          <Button size="sm" variant="ghost" className="no-print" onClick={onMonthByMonth}>
            Month by month
          </Button>
        </div>
        <p className="num">
          Investments earned {formatSignedMoney(last.earned)} · From income {formatSignedMoney(last.fromIncome)} · Not from income{" "}
          {formatSignedMoney(last.notFromIncome)} · net worth {formatMoneyShort(last.nwEnd)} at {dayMonth(last.b)}
        </p>
      </div>
    </Card>
  );
}
