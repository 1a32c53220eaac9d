import { useId, useLayoutEffect, useRef, useState } from "react";
import { ChartLegend, compactMoneyTick } from "../charts";
import type { MonthChange } from "../finance";
import { joinClasses } from "../ui";
import { MONTH_CHART_MARGIN, monthChartLayout } from "./monthChart";
import { changeLegend } from "./threePartBar";

const chartHeight = 230;
const runningOpacity = 0.55;

/** The chart's own width, followed as its card resizes. */
function useWidth() {
  const ref = useRef<HTMLDivElement>(null);
  const [width, setWidth] = useState(0);
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    setWidth(element.clientWidth);
    const observer = new ResizeObserver(() => setWidth(element.clientWidth));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return { ref, width };
}

export type NetWorthChangeByMonthProps = {
  rows: readonly MonthChange[];
  selected: string | undefined;
  onSelect: (key: string) => void;
};

/** One stacked bar per month: what raised net worth above the line, what lowered it below. */
export function NetWorthChangeByMonth({ rows, selected, onSelect }: NetWorthChangeByMonthProps) {
  const { ref, width } = useWidth();
  const barId = useId();
  const layout = width > 0 ? monthChartLayout(rows, width, chartHeight) : null;
  return (
    <div className="space-y-2">
      <div ref={ref} className="w-full">
        {layout && (
          <svg width={width} height={chartHeight} role="group" aria-label="Net worth change by month" className="block">
            {layout.ticks.map((tick) => (
              <g key={tick.value}>
                <line x1={MONTH_CHART_MARGIN.left} x2={width - MONTH_CHART_MARGIN.right} y1={tick.y} y2={tick.y} stroke="var(--line)" />
                <text x={MONTH_CHART_MARGIN.left - 8} y={tick.y} textAnchor="end" dominantBaseline="middle" className="num fill-muted text-[11px]">
                  {compactMoneyTick(tick.value)}
                </text>
              </g>
            ))}
            <line x1={MONTH_CHART_MARGIN.left} x2={width - MONTH_CHART_MARGIN.right} y1={layout.zeroY} y2={layout.zeroY} stroke="var(--rule)" />
            {layout.bars.map((bar) => {
              const isSelected = bar.key === selected;
              const stackTop = Math.min(bar.top, ...bar.segments.map((segment) => segment.y));
              const stackBottom = Math.max(layout.zeroY, ...bar.segments.map((segment) => segment.y + segment.height));
              return (
                <g key={bar.key}>
                  {/* Beside the bar, not in it: a text inside would count as what the bar shows. */}
                  <desc id={`${barId}-${bar.key}-detail`}>{bar.tooltip}</desc>
                  <g
                    role="button"
                    tabIndex={0}
                    // Named by what it shows (its figure and month), so that a voice command can name it; the rest of its tooltip describes it.
                    aria-labelledby={joinClasses(bar.figure && `${barId}-${bar.key}-figure`, `${barId}-${bar.key}-month`)}
                    aria-describedby={`${barId}-${bar.key}-detail`}
                    aria-pressed={isSelected}
                    className="cursor-pointer"
                    onClick={() => onSelect(bar.key)}
                    onKeyDown={(event) => {
                      if (event.key === "Enter" || event.key === " ") {
                        event.preventDefault();
                        onSelect(bar.key);
                      }
                    }}
                  >
                    <rect x={bar.x - 6} y={MONTH_CHART_MARGIN.top} width={bar.width + 12} height={chartHeight - MONTH_CHART_MARGIN.top} fill="transparent" />
                    <g opacity={bar.partial ? runningOpacity : 1}>
                      {bar.segments.map((segment, i) => (
                        <rect key={i} x={bar.x} y={segment.y} width={bar.width} height={Math.max(0.5, segment.height)} fill={segment.color} />
                      ))}
                    </g>
                    {isSelected && (
                      <rect
                        x={bar.x - 2.5}
                        y={stackTop - 2.5}
                        width={bar.width + 5}
                        height={stackBottom - stackTop + 5}
                        rx={3}
                        fill="none"
                        stroke="var(--ink)"
                        strokeWidth={1.5}
                      />
                    )}
                    {bar.figure && (
                      <text id={`${barId}-${bar.key}-figure`} x={bar.center} y={stackTop - 7} textAnchor="middle" className="num fill-ink-2 text-[11px]">
                        {bar.figure}
                      </text>
                    )}
                    {/* Its two texts read as two words, as its name joins them. */}{" "}
                    <text
                      id={`${barId}-${bar.key}-month`}
                      x={bar.center}
                      y={chartHeight - 8}
                      textAnchor="middle"
                      className={isSelected ? "fill-ink text-[11.5px] font-semibold" : "fill-muted text-[11.5px]"}
                    >
                      {bar.label}
                    </text>
                  </g>
                </g>
              );
            })}
          </svg>
        )}
      </div>
      <ChartLegend items={changeLegend(rows)} />
    </div>
  );
}
