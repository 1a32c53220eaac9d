import { CashFlowBars, ChartLegend, cashFlowLegendFor } from "../charts";
import { Card, Loading } from "../ui";
import type { Next12View } from "./dashboardView";
import { next12Summary } from "./next12Months";

/** `next12`: null while the money's sources load. */
export function Next12MonthsPanel({ next12 }: { next12: Next12View | null }) {
  const months = next12?.months ?? null;
  const summary = next12 && next12Summary(next12.months, next12.hasIncome);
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
