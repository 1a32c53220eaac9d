import { Link } from "react-router";
import { fyOf, interestIncomeInFy, type ManualHolding } from "../../finance";
import type { Member } from "../../data";
import { formatMoney, formatMoneyShort, fyLabel } from "../../format";
import { Avatar } from "../../ui";

export type InterestThisYearPanelProps = {
  holdings: readonly ManualHolding[];
  members: readonly Member[];
  shortLabels: Readonly<Record<string, string>>;
  colors: Readonly<Record<string, string>>;
  today: string;
};

type Part = { key: string; label: string; amount: number; color?: string };

const byAmount = (a: Part, b: Part) => b.amount - a.amount;

function sumBy(items: readonly { key: string; amount: number }[]): Map<string, number> {
  const sums = new Map<string, number>();
  for (const item of items) sums.set(item.key, (sums.get(item.key) ?? 0) + item.amount);
  return sums;
}

/** The interest this financial year will bring, split by type and by member. */
export function InterestThisYearPanel({ holdings, members, shortLabels, colors, today }: InterestThisYearPanelProps) {
  const fy = fyOf(today);
  const earning = holdings
    .map((m) => ({ m, amount: interestIncomeInFy({ type: m.asset.type, data: m.data }, fy) }))
    .filter((item) => item.amount >= 1);
  const total = earning.reduce((sum, item) => sum + item.amount, 0);
  const byType: Part[] = [...sumBy(earning.map((item) => ({ key: item.m.asset.type, amount: item.amount })))]
    .map(([key, amount]) => ({ key, label: shortLabels[key] ?? key, amount, color: colors[key] }))
    .sort(byAmount);
  const byMember: Part[] = [...sumBy(earning.map((item) => ({ key: String(item.m.asset.member_id ?? ""), amount: item.amount })))]
    .map(([key, amount]) => ({ key, label: members.find((m) => String(m.id) === key)?.name ?? "Unassigned", amount }))
    .sort(byAmount);

  return (
    <section className="rounded-xl border border-border bg-surface p-4">
      <div className="mb-3 flex items-baseline justify-between gap-3">
        <h2 className="text-[15px] font-semibold text-ink">Interest this year</h2>
        <Link to="/tax" className="text-[12.5px] text-primary hover:underline">
          Tax and TDS
        </Link>
      </div>
      {total < 1 ? (
        <p className="text-[13px] text-muted">No interest from FDs, RDs, post office schemes or bonds in {fyLabel(fy)}.</p>
      ) : (
        <>
          <div className="num text-[22px] font-semibold text-ink">{formatMoney(total)}</div>
          <p className="text-[12px] text-muted">{fyLabel(fy)}, before tax, projected to 31 March. Added to income at your slab rate.</p>
          <div className="mt-3 flex h-2 gap-[2px] overflow-hidden rounded-full">
            {byType.map((part) => (
              <span key={part.key} title={part.label} style={{ flexGrow: part.amount, flexBasis: 0, background: part.color ?? "var(--primary)" }} />
            ))}
          </div>
          <div className="mt-2 flex flex-wrap gap-x-4 gap-y-1 text-[12px]">
            {byType.map((part) => (
              <span key={part.key} className="inline-flex items-center gap-1.5 text-ink-2">
                <span className="size-2 rounded-full" style={{ background: part.color ?? "var(--primary)" }} />
                {part.label} <span className="num text-muted">{formatMoneyShort(part.amount)}</span>
              </span>
            ))}
          </div>
          {byMember.length > 1 && (
            <ul className="mt-3 flex flex-col gap-1.5 border-t border-line pt-3 text-[13px]">
              {byMember.map((part) => {
                const member = members.find((m) => String(m.id) === part.key);
                return (
                  <li key={part.key} className="flex items-center gap-2">
                    {member && <Avatar name={member.name} color={member.color ?? undefined} size={18} />}
                    <span className="flex-1 text-ink-2">{part.label}</span>
                    <span className="num text-ink">{formatMoney(part.amount)}</span>
                  </li>
                );
              })}
            </ul>
          )}
        </>
      )}
    </section>
  );
}
