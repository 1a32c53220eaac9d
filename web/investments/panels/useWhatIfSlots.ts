// The comparison slots of a what-if: each holds a choice and, for a market
// choice, its price history once fetched; the results follow the flows.
import { useCallback, useMemo, useState } from "react";
import type { SeriesPoint } from "../../finance";
import { errorMessage } from "../../data";
import { benchmarkHistory } from "./marketHistories";
import { type Flow, type Grid, monthEndGrid, type PathResult, simulatePath } from "./whatIfPath";
import type { SlotPick } from "./whatIfSlots";

export type WhatIfSlot = SlotPick & { state: "loading" | "ok" | "error"; series: SeriesPoint[]; err: string };

export type WhatIfSlots = {
  slots: (WhatIfSlot | null)[];
  choose: (index: number, pick: SlotPick | null) => void;
  results: (PathResult | null)[];
};

export function useWhatIfSlots(flows: readonly Flow[], today: string, count = 2, grid: Grid = monthEndGrid): WhatIfSlots {
  const [slots, setSlots] = useState<(WhatIfSlot | null)[]>(() => Array.from({ length: count }, () => null));

  const choose = useCallback((index: number, pick: SlotPick | null) => {
    const put = (slot: WhatIfSlot | null) => setSlots((current) => current.map((old, i) => (i === index ? slot : old)));
    if (!pick) return put(null);
    if (pick.choice.kind === "rate") return put({ ...pick, state: "ok", series: [], err: "" });
    const loading: WhatIfSlot = { ...pick, state: "loading", series: [], err: "" };
    put(loading);
    // An answer for a slot that has since been given another choice is dropped.
    const settle = (slot: WhatIfSlot) => setSlots((current) => current.map((old, i) => (i === index && old === loading ? slot : old)));
    benchmarkHistory(pick.choice).then(
      (series) => settle(series.length > 0 ? { ...pick, state: "ok", series, err: "" } : { ...pick, state: "error", series: [], err: "No price history found" }),
      (failure) => settle({ ...pick, state: "error", series: [], err: errorMessage(failure) }),
    );
  }, []);

  const results = useMemo(
    () => slots.map((slot) => (slot?.state === "ok" && flows.length > 0 ? simulatePath(flows, slot.choice, slot.series, today, grid) : null)),
    [slots, flows, today, grid],
  );
  return { slots, choose, results };
}
