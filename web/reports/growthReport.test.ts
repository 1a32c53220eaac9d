import { describe, expect, test } from "vitest";
import { growthReport, riseSplit, startLabel } from "./growthReport";
import { RISE_BAR_WIDTH, riseScale, riseSegments } from "./riseBar";
import { savedNote, yearEndNote } from "./yearTexts";
import { historyNeeded } from "./useHistoryOnFirstVisit";
import { biggestMovers, classRows } from "./yearDetail";
import { steppedTrack as track } from "./steppedTrack";

describe("year rows with loans", () => {
  // A house bought in FY 2024 with ₹5 lakh borrowed and ₹1 lakh of it repaid that year.
  const house = track("a1", [["2024-06-01", 600_000]], { bucket: "real_estate", money: [{ date: "2024-06-01", amount: 600_000 }] });
  const loan = track("a2", [["2024-06-01", 500_000], ["2025-01-01", 400_000]], { liability: true, money: [{ date: "2024-06-01", amount: 500_000 }] });
  const fund = track("1:1", [["2024-04-10", 50_000], ["2025-03-01", 60_000]], { money: [{ date: "2024-04-10", amount: 50_000 }] });

  test("saved leaves the borrowing out and counts the repaid principal", () => {
    const report = growthReport({ tracks: [house, loan, fund], excluded: [] }, "fy", "2025-03-31");
    const year = report.rows.find((row) => row.year === 2024)!;
    expect(report.loans).toBe(true);
    expect(year).toMatchObject({ borrowed: 500_000, repaid: 100_000, netIn: 650_000, saved: 250_000, growth: 10_000, nwEnd: 260_000 });
    expect(report.totals).toMatchObject({ saved: 250_000, growth: 10_000, borrowed: 500_000, repaid: 100_000 });
    expect(savedNote(year)).toBe("₹6.50\u00a0L put in · ₹1.00\u00a0L repaid · ₹5.00\u00a0L borrowed");
  });

  test("a class left out of growth is not counted, and without loan figures loans do not count", () => {
    const report = growthReport({ tracks: [house, fund, track("a3", [], { liability: true })], excluded: ["real_estate"] }, "fy", "2025-03-31");
    expect(report.assets.map((t) => t.key)).toEqual(["1:1"]);
    expect(report.loans).toBe(false);
    expect(report.rows.at(-1)).toMatchObject({ saved: 50_000, growth: 10_000 });
  });

  test("no asset tracks give no rows", () => {
    expect(growthReport({ tracks: [loan], excluded: [] }, "fy", "2025-03-31").rows).toEqual([]);
  });

  test.each([
    { basis: "fy" as const, label: "Apr 2019" },
    { basis: "calendar" as const, label: "Jan 2019" },
  ])("start label on the $basis basis", ({ basis, label }) => expect(startLabel(2019, basis)).toBe(label));
});

describe("the split of the rise", () => {
  test.each([
    { rise: 300, saved: 200, growth: 100, split: { saved: 67, earned: 33 } },
    { rise: -10, saved: 200, growth: -210, split: null },
    { rise: 100, saved: -20, growth: 120, split: null },
    { rise: 100, saved: 100, growth: 0, split: null },
  ])("rise $rise, saved $saved, growth $growth", ({ rise, saved, growth, split }) => expect(riseSplit(rise, saved, growth)).toEqual(split));
});

describe("the rise bar", () => {
  test.each([
    { name: "only gains: no zone", rows: [{ saved: 100, growth: 50 }], zone: 0 },
    { name: "a small loss: zone in proportion", rows: [{ saved: 100, growth: 100 }, { saved: 0, growth: -50 }], zone: (120 * 50) / 250 },
    { name: "a big loss: zone capped at 40", rows: [{ saved: 10, growth: 0 }, { saved: -500, growth: -500 }], zone: 40 },
    { name: "nothing at all: M is at least 1", rows: [{ saved: 0, growth: 0 }], zone: 0 },
  ])("$name", ({ rows, zone }) => expect(riseScale(rows).zone).toBeCloseTo(zone));

  test("positives fill the room right of the zone, losses run leftwards from its edge", () => {
    const scale = riseScale([{ saved: 300, growth: 100 }, { saved: -50, growth: -50 }]);
    expect(scale.zone).toBeCloseTo(24);
    expect(riseSegments({ saved: 300, growth: 100 }, scale)).toEqual([
      { part: "saved", x: 24, width: 72, negative: false },
      { part: "growth", x: 96, width: 24, negative: false },
    ]);
    const losses = riseSegments({ saved: -50, growth: -50 }, scale);
    expect(losses).toEqual([
      { part: "saved", x: 12, width: 12, negative: true },
      { part: "growth", x: 0, width: 12, negative: true },
    ]);
    const mixed = riseSegments({ saved: 200, growth: -50 }, scale);
    expect(mixed.map((s) => [s.part, s.negative])).toEqual([["saved", false], ["growth", true]]);
    expect(mixed[1].x + mixed[1].width).toBeCloseTo(24);
    for (const s of [...losses, ...mixed]) expect(s.x + s.width).toBeLessThanOrEqual(RISE_BAR_WIDTH + 1e-9);
  });
});

describe("words under a year", () => {
  const base = { added: 0, withdrawn: 0, netIn: 0, borrowed: 0, repaid: 0, saved: 0 };
  test.each([
    { name: "no loans, nothing out", row: { ...base, added: 1000, netIn: 1000, saved: 1000 }, note: null },
    { name: "no loans, some out", row: { ...base, added: 150_000, withdrawn: 20_000, netIn: 130_000, saved: 130_000 }, note: "₹1.50\u00a0L in · ₹20,000 out" },
    { name: "borrowed more than put in", row: { ...base, netIn: 100_000, borrowed: 500_000, saved: -400_000 }, note: "borrowed ₹5.00\u00a0L, put ₹1.00\u00a0L into assets" },
    { name: "only repaid", row: { ...base, netIn: 10_000, repaid: 40_000, saved: 50_000 }, note: "₹10,000 put in · ₹40,000 repaid" },
  ])("$name", ({ row, note }) => expect(savedNote(row as never)).toBe(note));

  test.each([
    { row: { partial: true, b: "2025-12-15" }, note: "to 15 Dec" },
    { row: { partial: false, b: "2025-03-31" }, note: null },
  ])("year end note $note", ({ row, note }) => expect(yearEndNote(row)).toBe(note));
});

describe("a year's detail", () => {
  const period = { a: "2024-12-31", b: "2025-06-30", partial: true };
  const tracks = [
    track("1:1", [["2024-12-31", 100], ["2025-06-30", 150]], { label: "Alpha Fund - Direct Growth" }),
    track("2:1", [["2024-12-31", 100], ["2025-06-30", 90]], { bucket: "stocks", label: "Beta" }),
    track("3:1", [["2024-12-31", 100], ["2025-06-30", 100.5]], { bucket: "stocks", label: "Flat" }),
    track("4:1", [], { bucket: "gold", label: "Nothing" }),
  ];

  test("classes in catalog order with their tracks, running-year return annualised", () => {
    const rows = classRows(tracks, period);
    expect(rows.map((row) => [row.key, row.growth, row.tracks.map((t) => t.track.label)])).toEqual([
      ["stocks", -9.5, ["Flat", "Beta"]],
      ["mf_equity", 50, ["Alpha Fund - Direct Growth"]],
    ]);
    expect(rows[1].annualised).toBeCloseTo(1.5 ** (365 / 181) - 1);
    expect(classRows(tracks, { ...period, partial: false })[1].annualised).toBeNull();
  });

  test("movers skip moves of a rupee or less and add losers after the top four", () => {
    expect(biggestMovers(tracks, period).map((m) => m.track.label)).toEqual(["Alpha Fund - Direct Growth", "Beta"]);
  });
});

describe("the first visit's history update", () => {
  test.each([
    { name: "no history at all", hasHistory: false, tracks: [track("1:1", [])], needed: true },
    { name: "a market holding estimated", hasHistory: true, tracks: [track("1:1", [], { estimated: true })], needed: true },
    { name: "only a manual asset estimated", hasHistory: true, tracks: [track("a4", [], { estimated: true })], needed: false },
    { name: "an estimated loan", hasHistory: true, tracks: [track("5:1", [], { estimated: true, liability: true })], needed: false },
    { name: "everything priced", hasHistory: true, tracks: [track("1:1", [])], needed: false },
  ])("$name", ({ hasHistory, tracks, needed }) => expect(historyNeeded({ hasHistory, tracks })).toBe(needed));
});
