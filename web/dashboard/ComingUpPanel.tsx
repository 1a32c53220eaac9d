import { Link } from "react-router";
import type { DashboardPortfolio } from "./dashboardView";
import { DASH, dayAndMonth, formatMoneyShort } from "../format";
import { Card } from "../ui";

const eventsShown = 6;

export function ComingUpPanel({ p }: { p: DashboardPortfolio }) {
  const events = p.events.slice(0, eventsShown);
  return (
    <Card title="Coming up" sub="Next 90 days">
      {events.length === 0 ? (
        <p className="px-4 py-4 text-[13px] text-muted">Nothing due. Maturities, premiums, EMIs and expiring documents show here.</p>
      ) : (
        <ul className="m-0 flex list-none flex-col p-2">
          {events.map((event) => {
            const tile = dayAndMonth(event.date);
            return (
              <li key={`${event.date}-${event.kind}-${event.title}`}>
                <Link to={event.to} className="flex items-center gap-3 rounded-md px-2 py-1.5 hover:bg-soft">
                  <span className="flex w-10 shrink-0 flex-col items-center rounded-md border border-border bg-sunken py-0.5 leading-tight">
                    <span className="num text-[14px] font-semibold text-ink">{tile?.day}</span>
                    <span className="text-[10.5px] text-muted uppercase">{tile?.month}</span>
                  </span>
                  <span className="min-w-0 flex-1">
                    <span className="block truncate text-[13px] text-ink">{event.title}</span>
                    <span className="block truncate text-[11.5px] text-muted">{event.detail}</span>
                  </span>
                  <span className="num shrink-0 text-[13px] font-medium text-ink">
                    {event.amount === null ? DASH : formatMoneyShort(event.amount)}
                  </span>
                </Link>
              </li>
            );
          })}
        </ul>
      )}
    </Card>
  );
}
