import type { MonthRecord } from "../dashboard";
import { formatMoney } from "../format";
import { whereItWent } from "./monthSources";

/** "Where it went": the month's payments by group, and what was spent. */
export function WhereItWentList({ month }: { month: MonthRecord }) {
  const went = whereItWent(month);
  return (
    <div>
      <div className="label-caps mb-1.5">Where it went</div>
      <div className="space-y-3 text-[13px]">
        {went.groups.map((group) => (
          <div key={group.label}>
            <div className="font-medium text-ink">
              {group.label} · <span className="num">{formatMoney(group.total)}</span>
            </div>
            <ul className="mt-0.5 space-y-0.5 text-[12.5px]">
              {group.entries.map((entry, i) => (
                <li key={i} className="flex justify-between gap-3 text-ink-2">
                  <span className="min-w-0 truncate">{entry.label}</span>
                  <span className="num shrink-0">{formatMoney(entry.amount)}</span>
                </li>
              ))}
            </ul>
          </div>
        ))}
        <div className="flex justify-between gap-3 border-t border-line pt-2 font-medium text-ink">
          <span>{went.spentLabel}</span>
          <span className="num">{formatMoney(went.spent)}</span>
        </div>
        {went.moreWentOut && <p className="text-[12px] text-muted">More went out than came in: from a bank balance or money not recorded as income</p>}
      </div>
    </div>
  );
}
