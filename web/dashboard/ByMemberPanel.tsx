import type { DashboardPortfolio } from "./dashboardView";
import { formatMoneyShort, formatPct } from "../format";
import { useAppContext } from "../app";
import { Avatar, Card } from "../ui";

export function ByMemberPanel({ p }: { p: DashboardPortfolio }) {
  const { setMemberId } = useAppContext();
  const largest = p.byMember.reduce((most, entry) => Math.max(most, entry.net), 1e-9);
  return (
    <Card title="By member" sub="Net worth per person">
      <ul className="m-0 flex list-none flex-col p-2">
        {p.byMember.map(({ member, net, pct }) => (
          <li key={member.id}>
            <button
              type="button"
              onClick={() => setMemberId(member.id)}
              className="w-full cursor-pointer rounded-md px-2 py-1.5 text-left hover:bg-soft"
            >
              <span className="flex items-center gap-2">
                <Avatar name={member.name} color={member.color ?? undefined} />
                <span className="min-w-0 flex-1">
                  <span className="block truncate text-[13px] text-ink">{member.name}</span>
                  <span className="block text-[11.5px] text-muted">{formatPct(pct, 0)} of family</span>
                </span>
                <span className="num text-[13px] font-medium text-ink">{formatMoneyShort(net)}</span>
              </span>
              <span className="mt-1 block h-1.5 overflow-hidden rounded-full bg-sunken">
                <span className="block h-full rounded-full bg-accent" style={{ width: `${(Math.max(0, net) / largest) * 100}%` }} />
              </span>
            </button>
          </li>
        ))}
      </ul>
    </Card>
  );
}
