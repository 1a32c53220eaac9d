import { useMemo, useState } from "react";
import type { AssetClassKey } from "../finance";
import { ChartLegend, ValueChart } from "../charts";
import { formatDate, formatMoneyShort } from "../format";
import { Card, SegmentedControl } from "../ui";
import type { WealthScope, WealthView } from "./dashboardView";
import { excludedLabels } from "./excludedLabels";

type Period = "1" | "3" | "5" | "all";
type Scope = WealthScope;

const periods: { value: Period; label: string }[] = [
  { value: "1", label: "1Y" },
  { value: "3", label: "3Y" },
  { value: "5", label: "5Y" },
  { value: "all", label: "All" },
];
const scopes: { value: Scope; label: string }[] = [
  { value: "total", label: "Total" },
  { value: "market", label: "Market only" },
];
const legend = [
  { label: "Growth", color: "var(--primary)" },
  { label: "Money put in", color: "var(--contrib)", dashed: true },
];

/** `wealthOf` gives the chart of a range and scope, or null while it cannot be computed. */
export function ValueOverTimePanel({
  excluded,
  wealthOf,
}: {
  excluded: readonly AssetClassKey[];
  wealthOf: (years: number | null, scope: Scope) => WealthView | null;
}) {
  const [period, setPeriod] = useState<Period>("3");
  const [scope, setScope] = useState<Scope>("total");
  const years = period === "all" ? null : Number(period);
  // The series behind the chart and its summary walk every track month by month: only when the view or the choice change.
  const wealth = useMemo(() => wealthOf(years, scope), [wealthOf, years, scope]);
  const range = wealth?.range ?? null;
  const chart = useMemo(() => <ValueChart points={wealth?.points ?? []} height={240} stacked />, [wealth]);

  const subtitle = range
    ? `${range.rise < 0 ? "Down" : "Up"} ${formatMoneyShort(Math.abs(range.rise))} since ${formatDate(range.from)}: ${formatMoneyShort(range.putIn)} you put in, ${formatMoneyShort(range.growth)} growth`
    : "Loading…";
  const leftOut = excludedLabels(excluded);

  return (
    <Card
      title="Wealth over time"
      sub={subtitle}
      right={
        <>
          {excluded.length > 0 && <SegmentedControl value={scope} onChange={setScope} options={scopes} />}
          <SegmentedControl label="Range" value={period} onChange={setPeriod} options={periods} />
        </>
      }
    >
      <div className="px-2 pt-3">{chart}</div>
      <div className="flex flex-wrap items-center justify-between gap-2 px-4 pt-1 pb-3">
        <ChartLegend items={legend} />
        {leftOut && (
          <span className="text-[12px] text-muted">
            {scope === "total" ? `Total includes ${leftOut}` : `Market only: leaves out ${leftOut}`}
          </span>
        )}
      </div>
    </Card>
  );
}
