import type { Kpi as ChartKpi } from "../charts";
import type { Kpi } from "./detailFigures";

/** Figures for the summary tiles, a gain or loss in its colour. */
export function kpiTiles(kpis: readonly Kpi[]): ChartKpi[] {
  return kpis.map((kpi) => ({
    label: kpi.label,
    sub: kpi.sub,
    value: kpi.tone ? <span className={kpi.tone === "gain" ? "text-primary" : "text-loss"}>{kpi.value}</span> : kpi.value,
  }));
}
