import { Link } from "react-router";
import { assetPagePath, type ManualHolding } from "../../finance";
import type { Member } from "../../data";
import { addDays, dayAndMonth, daysBetween, formatDate, formatMoney, formatMoneyShort } from "../../format";
import { Avatar, Button, joinClasses } from "../../ui";
import { formatTimeLeft } from "../timeLeft";

export type DueSoonPanelProps = {
  holdings: readonly ManualHolding[];
  /** What each asset pays at maturity, by id. */
  atMaturity: ReadonlyMap<number, number>;
  members: readonly Member[];
  today: string;
  canRenew: (m: ManualHolding) => boolean;
  onRenew: (m: ManualHolding) => void;
};

const windowDays = 90;
const shownCount = 6;

/** The open holdings that mature within 90 days, soonest first; pensions paid for are left out. */
export function dueSoon(holdings: readonly ManualHolding[], today: string): ManualHolding[] {
  const last = addDays(today, windowDays);
  return holdings
    .filter((m) => m.asset.type !== "apy" && m.maturity !== null && m.maturity >= today && m.maturity <= last)
    .sort((a, b) => (a.maturity! < b.maturity! ? -1 : a.maturity! > b.maturity! ? 1 : 0));
}

export function DueSoonPanel({ holdings, atMaturity, members, today, canRenew, onRenew }: DueSoonPanelProps) {
  const due = dueSoon(holdings, today);
  const amountOf = (m: ManualHolding) => atMaturity.get(m.asset.id) || m.value;
  const total = due.reduce((sum, m) => sum + amountOf(m), 0);
  return (
    <section className="rounded-xl border border-border bg-surface p-4">
      <div className="mb-3 flex items-baseline justify-between gap-3">
        <h2 className="text-[15px] font-semibold text-ink">Due in the next 90 days</h2>
        {due.length > 0 && (
          <span className="num text-[12px] text-muted">
            {formatMoneyShort(total)} across {due.length}
          </span>
        )}
      </div>
      {due.length === 0 ? (
        <p className="text-[13px] text-muted">Nothing matures before {formatDate(addDays(today, windowDays))}.</p>
      ) : (
        <ul className="flex flex-col divide-y divide-line">
          {due.slice(0, shownCount).map((m) => {
            const days = daysBetween(today, m.maturity!);
            const day = dayAndMonth(m.maturity!);
            const member = members.find((candidate) => candidate.id === m.asset.member_id);
            return (
              <li key={m.asset.id} className="flex items-center gap-3 py-2">
                <div className={joinClasses("w-10 text-center", days <= 30 ? "text-primary" : "text-ink-2")}>
                  <div className="num text-[18px] leading-none font-semibold">{day?.day}</div>
                  <div className="text-[11px] uppercase">{day?.month}</div>
                </div>
                <div className="min-w-0 flex-1">
                  <Link to={assetPagePath(m)} className="block truncate text-[13px] font-medium text-ink hover:underline">
                    {m.asset.name}
                  </Link>
                  <div className="flex items-center gap-1 text-[12px] text-muted">
                    {member && <Avatar name={member.name} color={member.color ?? undefined} size={16} />}
                    {[member?.name.split(" ")[0], m.typeLabel, days === 0 ? "today" : `in ${formatTimeLeft(days)}`].filter(Boolean).join(" · ")}
                  </div>
                </div>
                <span className="num text-[13px] text-ink">{formatMoney(amountOf(m))}</span>
                {canRenew(m) && (
                  <Button size="sm" variant="link" aria-label={`Renew ${m.asset.name}`} onClick={() => onRenew(m)}>
                    Renew
                  </Button>
                )}
              </li>
            );
          })}
        </ul>
      )}
      {due.length > shownCount && <p className="mt-2 text-[12px] text-muted">{due.length - shownCount} more in the tables below.</p>}
    </section>
  );
}
