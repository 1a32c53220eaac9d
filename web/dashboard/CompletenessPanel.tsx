import { Check } from "lucide-react";
import { Link } from "react-router";
import type { DashboardPortfolio } from "./dashboardView";
import { Card, joinClasses } from "../ui";
import { completenessSummary } from "./completeness";

export function CompletenessPanel({ p }: { p: DashboardPortfolio }) {
  const { percent, subtitle, checks } = completenessSummary(p);
  return (
    <Card title="Ledger completeness" sub={subtitle} pad>
      <div className="flex items-baseline gap-1.5">
        <span className="num text-[24px] font-semibold text-ink">{percent}%</span>
        <span className="text-[12.5px] text-muted">complete</span>
      </div>
      <div className="mt-2 h-1.5 overflow-hidden rounded-full bg-sunken" role="progressbar" aria-label="Ledger completeness" aria-valuenow={percent} aria-valuemin={0} aria-valuemax={100}>
        <div className="h-full rounded-full bg-primary" style={{ width: `${percent}%` }} />
      </div>
      <ul className="m-0 mt-3 flex list-none flex-col gap-0.5 p-0">
        {checks.map((check) => (
          <li key={check.id}>
            <Link
              to={check.to}
              className="flex gap-2 rounded-md px-1.5 py-1 hover:bg-soft"
            >
              <span
                aria-hidden="true"
                className={joinClasses(
                  "mt-0.5 flex size-4 shrink-0 items-center justify-center rounded-full border",
                  check.done ? "border-primary bg-primary text-on-primary" : "border-control",
                )}
              >
                {check.done && <Check size={11} strokeWidth={3} />}
              </span>
              <span className="min-w-0">
                <span className={joinClasses("block text-[13px]", check.done ? "text-muted" : "text-ink")}>{check.label}</span>
                {!check.done && check.detail && <span className="block text-[11.5px] leading-snug text-muted">{check.detail}</span>}
              </span>
            </Link>
          </li>
        ))}
      </ul>
    </Card>
  );
}
