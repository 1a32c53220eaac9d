import { useQuery } from "@tanstack/react-query";
import { useMemo, useState } from "react";
import { ChartLegend, DetailSection, HoldingValueChart, NoteBar } from "../../charts";
import { shortFundName } from "../../dashboard";
import { type Position } from "../../finance";
import { queryKeys, usePortfolioTracks } from "../../app";
import type { Transaction } from "../../data";
import { formatDate, today } from "../../format";
import { Loading, SegmentedControl } from "../../ui";
import { BenchmarkButtons } from "./BenchmarkButtons";
import { FundSearch } from "./FundSearch";
import { growthGrid, growthPoints, type GrowthRange, holdingFlows, holdingValueOn } from "./holdingGrowth";
import { benchmarkHistory, weeklyHistory } from "./marketHistories";
import { pathLegend } from "./pathLegend";
import { PathsTable } from "./PathsTable";
import { useBenchmarks } from "./useBenchmarks";
import { useWhatIfSlots } from "./useWhatIfSlots";
import { actualPath, choiceLabel, weeklyGrid } from "./whatIfPath";
import { searchedPick, type SlotPick, toggleSlot } from "./whatIfSlots";

export type HoldingGrowthPanelProps = { pos: Position; txns: Transaction[] };

const ranges: { value: GrowthRange; label: string }[] = [
  { value: "1Y", label: "1Y" },
  { value: "3Y", label: "3Y" },
  { value: "5Y", label: "5Y" },
  { value: "All", label: "All" },
];
const moneyPutIn = { label: "Money put in", color: "var(--contrib)", line: true, dashed: true };

/** The holding's value against the money put in, and the same money replayed somewhere else. */
export function HoldingGrowthPanel({ pos, txns }: HoldingGrowthPanelProps) {
  const inst = pos.instrument;
  const todayIso = today();
  const tracks = usePortfolioTracks(null);
  const track = tracks.data?.tracks.find((candidate) => candidate.key === pos.key);
  const { money, capital } = useMemo(() => holdingFlows(track, txns), [track, txns]);
  const amfiCode = inst.kind === "mf" ? inst.amfi_code : null;
  const symbol = amfiCode ? null : inst.symbol;
  const series = useQuery({
    queryKey: queryKeys.growthSeries(inst.kind, amfiCode, symbol),
    queryFn: () => (amfiCode ? benchmarkHistory({ kind: "mf", code: amfiCode, label: inst.name }) : weeklyHistory(symbol!)),
    enabled: !!(amfiCode || symbol),
    staleTime: Infinity,
    retry: false,
  });
  const first = useMemo(() => money.reduce<string | null>((earliest, flow) => (earliest === null || flow.date < earliest ? flow.date : earliest), null), [money]);
  const grid = first ? growthGrid(first, todayIso) : weeklyGrid;
  const valueOn = useMemo(() => holdingValueOn(pos, txns, series.data ?? [], track, todayIso), [pos, txns, series.data, track, todayIso]);
  const actual = useMemo(() => actualPath(money, valueOn, todayIso, grid), [money, valueOn, todayIso, grid]);
  const what = useWhatIfSlots(money, todayIso, 2, grid);
  const benchmarks = useBenchmarks();
  const [range, setRange] = useState<GrowthRange>("All");

  const name = shortFundName(inst.name);
  const chosen = what.slots.map((slot) => slot?.key ?? null);
  const toggle = (pick: SlotPick) => {
    const move = toggleSlot(chosen, pick);
    what.choose(move.index, move.pick);
  };

  if (tracks.isPending)
    return (
      <DetailSection title="How it has grown">
        <Loading />
      </DetailSection>
    );
  if (!first)
    return (
      <DetailSection title="How it has grown" sub="No dated money in or out yet">
        <p className="text-[13px] text-muted">Add a transaction to see this holding's growth.</p>
      </DetailSection>
    );

  const points = growthPoints(actual, what.results, capital, range, todayIso).map((point) => ({ ...point, trade: point.trade === "both" ? ("in" as const) : point.trade }));
  const labels = [name, ...what.slots.map((slot) => (slot ? choiceLabel(slot.choice, "") : null))];
  const fetchFailed = series.isError;
  const noSeries = fetchFailed || (series.isSuccess && series.data.length === 0);
  const lateStarts = what.slots.flatMap((slot, i) => {
    const lateStart = what.results[i]?.lateStart;
    return slot && lateStart ? [` ${choiceLabel(slot.choice, "")}'s history starts ${formatDate(lateStart)}.`] : [];
  });

  return (
    <DetailSection
      title="How it has grown"
      sub={
        <>
          Since your first investment on {formatDate(first)} · {grid === weeklyGrid ? "weekly" : "monthly"} values
          {series.isFetching && " · loading price history…"}
        </>
      }
      action={<SegmentedControl label="Range" value={range} onChange={setRange} options={ranges} />}
    >
      <div className="flex flex-col gap-3">
        <div className="flex flex-wrap items-center justify-between gap-2">
          <ChartLegend items={pathLegend(name, what.slots, [moneyPutIn])} />
          <span className="text-[12px] text-muted">● buy · ○ sell</span>
        </div>
        {noSeries && (
          <NoteBar>
            No price history could be fetched{fetchFailed && " (offline?)"}, so the line runs straight between your trade prices. It fills in with real ups and downs once prices
            load.
          </NoteBar>
        )}
        <HoldingValueChart points={points} labels={labels} height={340} withFigures />
        <div className="flex flex-col gap-2 border-t border-line pt-3">
          <div className="flex flex-wrap items-center gap-2">
            <span className="mr-1 text-[13px] font-semibold text-ink">Path not taken</span>
            <BenchmarkButtons benchmarks={benchmarks} chosen={chosen} onToggle={(benchmark) => toggle({ key: benchmark.key, choice: benchmark.choice })} />
            <FundSearch onPick={(choice) => toggle(searchedPick(choice))} />
          </div>
          <p className="text-[12px] text-muted">The same money on the same dates, put somewhere else. Pick up to two; a third replaces the second.</p>
          {what.slots.some(Boolean) && <PathsTable {...what} actualLabel={name} actual={actual} removable />}
          <p className="text-[12px] text-muted">
            Value uses daily NAV for funds and weekly closing prices for shares and ETFs{inst.currency !== "INR" && ", at today's exchange rate"}. Other paths ignore tax, exit
            loads and expense ratios; index paths exclude dividends and use month-end prices.{lateStarts.join("")}
          </p>
        </div>
      </div>
    </DetailSection>
  );
}
