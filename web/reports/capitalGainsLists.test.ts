import { describe, expect, test } from "vitest";
import type { UnrealisedGainRow } from "../finance";
import type { PositionGains } from "../investments/panels";
import { soldLotsNote } from "./soldLotsNote";
import { turningLongTerm } from "./turningLongTerm";

const lot = (buyDate: string, gain: number, longOn: string | null): UnrealisedGainRow =>
  ({ buyDate, sellDate: "2026-12-15", units: 10, cost: 1000, adjCost: 1000, proceeds: 1000 + gain, gain, longOn, unknownDate: false }) as UnrealisedGainRow;

const position = (key: string, memberId: number, open: UnrealisedGainRow[] | null) => ({ key, memberId, open, realised: [] }) as unknown as PositionGains;

describe("lots turning long-term in the next 60 days", () => {
  const today = "2026-12-15";
  const positions = [
    position("1:1", 1, [
      lot("2025-12-05", 900, null), // already long-term
      lot("2026-01-05", 800, "2027-01-06"),
      lot("2026-02-05", 700, "2027-02-06"),
      lot("2026-02-14", 600, "2027-02-15"), // day 62
      lot("2026-01-20", -50, "2027-01-21"), // a loss gains nothing by waiting
      lot("2026-01-10", 0.3, "2027-01-11"),
    ]),
    position("2:1", 1, [lot("2025-12-16", 100, "2026-12-17"), lot("2025-12-15", 100, today)]),
    position("3:2", 2, [lot("2026-01-05", 500, "2027-01-06")]),
    position("4:1", 1, null),
  ];

  test("the member's gaining lots from today to day 60, soonest first", () => {
    expect(turningLongTerm(positions, 1, today).map((row) => [row.key, row.longOn])).toEqual([
      ["2:1", "2026-12-15"],
      ["2:1", "2026-12-17"],
      ["1:1", "2027-01-06"],
      ["1:1", "2027-02-06"],
    ]);
  });

  test("another member's lots and a holding without a price today are not listed", () => {
    expect(turningLongTerm(positions, 2, today).map((row) => row.key)).toEqual(["3:2"]);
    expect(turningLongTerm(positions, 3, today)).toEqual([]);
  });
});

describe("the note under the year's sales", () => {
  const plain = { fmvMissing: false, unknownDate: false };
  test.each([
    { rows: [plain], has: [], hasNot: ["31 Jan 2018", "Opening balance"] },
    { rows: [plain, { ...plain, fmvMissing: true }], has: ["no 31 Jan 2018 value yet"], hasNot: ["Opening balance"] },
    { rows: [{ fmvMissing: true, unknownDate: true }], has: ["no 31 Jan 2018 value yet", " * Opening balance from a statement: the real buy date may be earlier."], hasNot: [] },
  ])("%#", ({ rows, has, hasNot }) => {
    const note = soldLotsNote(rows);
    expect(note.startsWith("Losses are set off within each head first;")).toBe(true);
    for (const words of has) expect(note).toContain(words);
    for (const words of hasNot) expect(note).not.toContain(words);
  });
});
