import type { Position } from "../finance";
import { DASH, formatMoney, formatMoneyShort } from "../format";
import { Card, Delta } from "../ui";
import { YearlyReturn } from "../ui/YearlyReturn";
import { ClassDot } from "./ClassDot";
import { groupSummary } from "./groupSummary";
import { classOf, type InvestmentClass, investmentClasses } from "./investmentClass";
import { MoneyChange } from "./Change";

export type InvestmentsTodayProps = {
  positions: readonly Position[];
  /** The portfolio's XIRR over every market holding, sold ones included. */
  xirr: number | null;
  today: string;
  onJump: (key: InvestmentClass) => void;
};

/** The open holdings in one sentence, split by class. */
export function InvestmentsToday({ positions, xirr, today, onJump }: InvestmentsTodayProps) {
  const open = positions.filter((position) => !position.closed);
  const total = groupSummary(open, today);
  const anySold = positions.some((position) => position.closed);
  const classes = investmentClasses
    .map((meta) => ({ meta, summary: groupSummary(open.filter((position) => classOf(position) === meta.key), today) }))
    .filter(({ summary }) => summary.count > 0);
  const grown = total.gain >= 0;
  return (
    <Card pad>
      <div className="flex flex-wrap items-start justify-between gap-4">
        <div className="min-w-0">
          <div className="label-caps">Your investments today</div>
          <div className="num mt-1 text-[30px] leading-tight font-semibold tracking-tight text-ink">{formatMoney(total.value)}</div>
          <p className="mt-1 text-[13.5px] text-ink-2">
            You put in <span className="num">{formatMoney(total.invested)}</span>. It has {grown ? "grown" : "fallen"} by{" "}
            <Delta value={total.gain} className="font-semibold">
              {formatMoney(Math.abs(total.gain))}
            </Delta>
            {xirr !== null && (
              <>
                , about{" "}
                <span className="font-medium" title="XIRR: the yearly return on the dates you actually put money in">
                  <YearlyReturn rate={xirr} />
                </span>
                {anySold && " counting what you've sold"}
              </>
            )}
            .
          </p>
        </div>
        <div className="text-right">
          <div className="text-[18px] font-semibold">{total.day !== 0 ? <MoneyChange value={total.day} full /> : <span className="text-muted">{DASH}</span>}</div>
          <div className="text-[12px] text-muted">today</div>
        </div>
      </div>
      {total.value > 0 && (
        <>
          <div className="mt-4 flex h-2 gap-[2px] overflow-hidden rounded-full" aria-hidden="true">
            {classes.map(({ meta, summary }) => (
              <span key={meta.key} className="h-full" style={{ flexGrow: Math.max(summary.value, 0), flexBasis: 0, background: meta.color }} />
            ))}
          </div>
          <div className="mt-3 grid grid-cols-2 gap-2 lg:grid-cols-4">
            {classes.map(({ meta, summary }) => (
              <button
                key={meta.key}
                type="button"
                onClick={() => onJump(meta.key)}
                className="cursor-pointer rounded-lg border border-border bg-surface px-3 py-2 text-left hover:border-primary hover:bg-soft"
              >
                <span className="flex items-center gap-1.5 text-[12.5px] text-ink-2">
                  <ClassDot color={meta.color} />
                  {meta.label}
                </span>
                <span className="num mt-1 block text-[16px] font-semibold text-ink">{formatMoneyShort(summary.value)}</span>
                <span className="block text-[12px] text-muted">
                  <span className="num">{Math.round((summary.value / total.value) * 100)}%</span> of total ·{" "}
                  <MoneyChange value={summary.gain} />
                  {summary.xirr !== null && (
                    <>
                      {" · "}
                      <YearlyReturn rate={summary.xirr} />
                    </>
                  )}
                </span>
              </button>
            ))}
          </div>
        </>
      )}
    </Card>
  );
}
