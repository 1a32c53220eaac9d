import { useMemo, useState } from "react";
import { ChartLegend, WhatIfPathsChart } from "../../charts";
import { usePortfolioTracks } from "../../app";
import { formatDate, formatMoney, today } from "../../format";
import { Button, Loading, Modal, SegmentedControl, Select } from "../../ui";
import { BenchmarkButtons } from "./BenchmarkButtons";
import { FundSearch } from "./FundSearch";
import { PathCard, SlotCardFoot } from "./PathCard";
import { pathLegend } from "./pathLegend";
import { PathsTable } from "./PathsTable";
import { useBenchmarks } from "./useBenchmarks";
import { useWhatIfSlots } from "./useWhatIfSlots";
import { actualPath, choiceLabel, type Flow, flowsAfter } from "./whatIfPath";
import { searchedPick, type SlotPick } from "./whatIfSlots";

export type PathStart = { date: string; label: string };

export type PathNotTakenDialogProps = {
  trackKey: string;
  title: string;
  sub?: string;
  /** Past maturities the comparison may start from. */
  starts?: readonly PathStart[];
  /** "start" or one of the starts' dates. */
  initialFrom?: string;
  fdRate?: number;
  onClose: () => void;
};

const slotTitles = ["Path B", "Path C"];
const noFlows: Flow[] = [];

/** The same money, on the same dates, put into up to two other places. */
export function PathNotTakenDialog({ trackKey, title, sub, starts = [], initialFrom = "start", fdRate = 0.07, onClose }: PathNotTakenDialogProps) {
  const tracks = usePortfolioTracks(null);
  const track = tracks.data?.tracks.find((candidate) => candidate.key === trackKey);
  const [from, setFrom] = useState(initialFrom);
  const todayIso = today();
  const flows = useMemo(() => (!track ? noFlows : from === "start" ? track.money : flowsAfter(track, from)), [track, from]);
  const actual = useMemo(() => (track ? actualPath(flows, track.value, todayIso) : null), [track, flows, todayIso]);
  const what = useWhatIfSlots(flows, todayIso);
  const benchmarks = useBenchmarks(fdRate);
  const choose = (index: number, pick: SlotPick) => what.choose(index, what.slots[index]?.key === pick.key ? null : pick);

  let body;
  if (tracks.isPending) body = <Loading />;
  else if (!actual || flows.length === 0) body = <p className="text-[13px] text-ink-2">This holding has no dated money in or out to replay, so there's nothing to compare yet.</p>;
  else {
    const out = actual.withdrawn;
    const sorted = [...flows].sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
    const notes = what.slots.flatMap((slot, i) => {
      const result = what.results[i];
      if (!slot || !result) return [];
      const label = choiceLabel(slot.choice, "");
      return [
        ...(result.lateStart ? [` ${label}'s price history starts ${formatDate(result.lateStart)}; earlier money is bought at its first price.`] : []),
        ...(result.shortfall > 1 ? [` ${label} ran short by ${formatMoney(result.shortfall)} when money was taken out.`] : []),
      ];
    });
    body = (
      <div className="flex flex-col gap-4">
        <p className="text-[13px] text-ink-2">
          {sub && `${sub}. `}Pick up to two other places this money could have gone. Each gets exactly the same money on the same dates ({formatMoney(actual.invested)} in
          {out > 0 && `, ${formatMoney(out)} out`}), so the only difference is the instrument.
        </p>
        {starts.length > 0 && (
          <div className="flex flex-wrap items-center gap-2 text-[13px] text-ink-2">
            Compare from
            <SegmentedControl
              value={from === "start" ? "start" : "maturity"}
              onChange={(value) => setFrom(value === "start" ? "start" : starts[starts.length - 1].date)}
              options={[
                { value: "start", label: "The beginning" },
                { value: "maturity", label: "A maturity" },
              ]}
            />
            {from !== "start" && (
              <Select aria-label="Maturity" className="w-[220px]" value={from} onChange={(event) => setFrom(event.target.value)}>
                {starts.map((start) => (
                  <option key={start.date} value={start.date}>
                    {start.label}
                  </option>
                ))}
              </Select>
            )}
          </div>
        )}
        <div className="grid gap-3 sm:grid-cols-3">
          <PathCard index={0} title="Actual" name={title} result={actual} />
          {what.slots.map((slot, i) =>
            slot ? (
              <PathCard key={i} index={i + 1} title={slotTitles[i]} name={choiceLabel(slot.choice, "")} result={what.results[i]} actual={actual}>
                <SlotCardFoot slot={slot} onRate={(choice) => what.choose(i, { key: slot.key, choice })} onRemove={() => what.choose(i, null)} />
              </PathCard>
            ) : (
              <PathCard key={i} index={i + 1} title={slotTitles[i]} name="" result={null}>
                <div className="flex flex-wrap gap-1.5">
                  <BenchmarkButtons
                    benchmarks={benchmarks}
                    chosen={what.slots.map((other) => other?.key ?? null)}
                    onToggle={(benchmark) => choose(i, { key: benchmark.key, choice: benchmark.choice })}
                  />
                </div>
                <FundSearch onPick={(choice) => choose(i, searchedPick(choice))} />
              </PathCard>
            ),
          )}
        </div>
        <div className="flex flex-col gap-2">
          <div className="flex flex-wrap items-baseline justify-between gap-2">
            <h3 className="text-[14px] font-semibold text-ink">
              Value over time
              <span className="font-normal text-muted">{from === "start" ? ` · since ${formatDate(sorted[0].date)}` : ` · from ${formatDate(from)}`}</span>
            </h3>
            <ChartLegend items={pathLegend(title, what.slots)} />
          </div>
          <WhatIfPathsChart
            height={230}
            paths={[
              { label: title, points: actual.points },
              ...what.slots.map((slot, i) => ({ label: slot ? choiceLabel(slot.choice, "") : slotTitles[i], points: what.results[i]?.points ?? [] })),
            ]}
          />
        </div>
        {what.slots.some(Boolean) && <PathsTable {...what} actualLabel={title} actual={actual} />}
        <p className="text-[12px] text-muted">
          Same money in and out on the same dates for every path; a withdrawal sells units at that day's price. Ignores taxes, exit loads, stamp duty and expense ratios; index
          paths exclude dividends. Shares and indices use month-end prices, funds use daily NAV. Nothing here is saved.{notes.join("")}
        </p>
      </div>
    );
  }
  return (
    <Modal
      open
      onClose={onClose}
      width={920}
      title={`Path not taken · ${title}`}
      footer={<Button onClick={onClose}>Close</Button>}
    >
      {body}
    </Modal>
  );
}
