import type { DashboardPortfolio } from "./dashboardView";
import { formatMoneyShort } from "../format";
import { Badge, Card, Delta } from "../ui";
import { YearlyReturn } from "../ui/YearlyReturn";
import { KpiTile } from "../charts";
import { netWorthFigures } from "./netWorthFigures";

export function NetWorthHero({ p }: { p: DashboardPortfolio }) {
  const figures = netWorthFigures(p);
  const { totals } = p;
  return (
    <Card className="h-full">
      <div className="flex h-full flex-col gap-4 p-5">
        <div>
          <div className="label-caps">Net worth</div>
          <div className="mt-1 flex flex-wrap items-end gap-x-3 gap-y-1.5">
            <span className="num text-[40px] leading-none font-semibold tracking-tight text-ink" title={figures.full}>
              {figures.number}
              {figures.unit && <span className="ml-1 text-[22px] font-medium text-ink-2">{figures.unit}</span>}
            </span>
            {figures.badge && (
              <span title={figures.badge.tooltip}>
                <Badge tone={figures.badge.negative ? "loss" : "soft"}>{figures.badge.text}</Badge>
              </span>
            )}
          </div>
          <div className="mt-2 flex flex-wrap gap-x-4 gap-y-1 text-[13px] text-ink-2">
            <span>
              XIRR <YearlyReturn rate={totals.xirr} className="font-medium text-ink" /> on market investments
            </span>
            <span>
              Invested <span className="num font-medium text-ink">{formatMoneyShort(totals.invested)}</span>
            </span>
            {totals.dayChange !== 0 && (
              <span>
                Today <Delta value={totals.dayChange}>{formatMoneyShort(Math.abs(totals.dayChange))}</Delta>
              </span>
            )}
          </div>
        </div>
        <div className="mt-auto grid grid-cols-3 gap-4 border-t border-line pt-4">
          <KpiTile label="Assets" value={formatMoneyShort(totals.assets)} sub={figures.assetsSub} />
          <KpiTile label="Liabilities" value={formatMoneyShort(totals.liabilities)} sub={figures.liabilitiesSub} />
          <KpiTile label="Life cover" value={formatMoneyShort(totals.lifeCover)} sub={figures.coverSub} />
        </div>
      </div>
    </Card>
  );
}
