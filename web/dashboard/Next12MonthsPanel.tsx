import { useMemo } from "react";
import type { Portfolio } from "../finance";
import { CashFlowBars, ChartLegend, cashFlowLegendFor } from "../charts";
import { today } from "../format";
import { Card, Loading } from "../ui";
import { useCashSources } from "./money/cashSources";
import { upcomingMoney } from "./money/upcomingMoney";
import { next12Summary } from "./next12Months";

export function Next12MonthsPanel({ p }: { p: Portfolio }) {
  const sources = useCashSources();
  const months = useMemo(() => {
    if (!sources.data) return null;
    const assets = p.manual.map((holding) => ({ name: holding.asset.name, type: holding.asset.type, data: holding.data, liability: holding.liability }));
    return upcomingMoney(assets, today(), 12, sources.data.incomes, sources.data.sips);
  }, [p, sources.data]);
  const summary = months && next12Summary(months, (sources.data?.incomes.length ?? 0) > 0);
  return (
    <Card title="Next 12 months" sub={summary?.subtitle ?? "Loading…"}>
      {months && summary ? (
        <div className="px-2 pt-3 pb-3">
          <CashFlowBars months={months} height={218} />
          <div className="px-2 pt-1">
            <ChartLegend items={cashFlowLegendFor(months)} />
            <p className="mt-2 text-[11.5px] leading-snug text-muted">{summary.note}</p>
          </div>
        </div>
      ) : (
        <Loading />
      )}
    </Card>
  );
}
