import { describe, expect, test } from "vitest";
import type { AssetClassKey, Track } from "../finance";
import { changeBaseDates, type GroupCardInput, type GroupHolding, groupReturnText, holdingGroupCards } from "./holdingGroups";

describe("change base dates", () => {
  test.each([
    { today: "2026-12-16", basis: "fy" as const, expected: { mtd: "2026-11-30", ytd: "2026-03-31", ytdLabel: "FYTD" } },
    { today: "2027-02-10", basis: "fy" as const, expected: { mtd: "2027-01-31", ytd: "2026-03-31", ytdLabel: "FYTD" } },
    { today: "2026-04-01", basis: "fy" as const, expected: { mtd: "2026-03-31", ytd: "2026-03-31", ytdLabel: "FYTD" } },
    { today: "2026-12-16", basis: "calendar" as const, expected: { mtd: "2026-11-30", ytd: "2025-12-31", ytdLabel: "YTD" } },
    { today: "2026-01-05", basis: "calendar" as const, expected: { mtd: "2025-12-31", ytd: "2025-12-31", ytdLabel: "YTD" } },
  ])("$today by $basis", ({ today, basis, expected }) => {
    expect(changeBaseDates(today, basis)).toEqual(expected);
  });
});

const today = "2026-12-16";

/** Worth `start` until the day before yesterday, then growing ₹10 a day. */
function track(key: string, bucket: AssetClassKey, start: number, parts: Partial<Track> = {}): Track {
  return {
    key, label: key, bucket, memberId: 1, estimated: false, liability: false, money: [],
    value: (date) => start + Math.max(0, (Date.parse(date) - Date.parse("2026-12-14")) / 86_400_000) * 10,
    ...parts,
  };
}

const position = (bucket: AssetClassKey, value: number): GroupHolding => ({ bucket, type: null, trackKey: null, value, invested: value, open: true });
const manual = (id: number, type: string, bucket: AssetClassKey, value: number, invested = value): GroupHolding => ({
  bucket, type, trackKey: `a${id}`, value, invested, open: true,
});

const input = (parts: Partial<GroupCardInput>): GroupCardInput => ({
  holdings: [], dayByBucket: {}, tracks: [], today, basis: "fy", excluded: [], ...parts,
});

describe("holding group cards", () => {
  const everyGroup = [
    position("mf_equity", 500), position("mf_debt", 100),
    position("stocks", 300),
    manual(1, "fd", "fixed", 400),
    manual(2, "small_saving", "fixed", 50),
    manual(3, "real_estate", "real_estate", 200, 150),
  ];

  test("only the four largest groups show, in group order", () => {
    const cards = holdingGroupCards(input({ holdings: everyGroup }));
    expect(cards.map((card) => [card.group.key, card.value, card.countText])).toEqual([
      ["mf", 600, "2 funds"],
      ["shares", 300, "1 holding"],
      ["fd", 400, "1 FD"],
      ["real_estate", 200, "1 property"],
    ]);
  });

  test("a class group's day is today's move of its classes, against yesterday's value", () => {
    const [card] = holdingGroupCards(input({ holdings: [position("mf_equity", 1_100)], dayByBucket: { mf_equity: 100 } }));
    expect(card.rows[0]).toEqual({ label: "Day", amount: 100, ret: "10.0%", loading: false, missing: null });
  });

  test("without a price move today the day row says so", () => {
    const [card] = holdingGroupCards(input({ holdings: [position("stocks", 1_000)] }));
    expect(card.rows[0]).toMatchObject({ amount: null, missing: "No price move today" });
  });

  test("a deposit group's day is the interest earned since yesterday", () => {
    const [card] = holdingGroupCards(input({ holdings: [manual(1, "fd", "fixed", 1_020)], tracks: [track("a1", "fixed", 1_000)] }));
    expect(card.rows.map((row) => [row.label, row.amount])).toEqual([["Day", 10], ["MTD", 20], ["FYTD", 20]]);
    expect(card.note).toBe("Day = interest earned today");
  });

  test("real estate shows the gain since buying, or asks what was paid", () => {
    const [bought] = holdingGroupCards(input({ holdings: [manual(3, "real_estate", "real_estate", 200, 150)] }));
    expect(bought.rows[0]).toMatchObject({ label: "Since buy", amount: 50, ret: "33.3%" });
    expect(bought.rows.map((row) => row.label)).toEqual(["Since buy", "FYTD"]);
    expect(bought.note).toBe("Valued by you, not priced daily");
    const [unpaid] = holdingGroupCards(input({ holdings: [manual(3, "real_estate", "real_estate", 200, 0)] }));
    expect(unpaid.rows[0]).toMatchObject({ amount: null, missing: "Add what you paid to see the gain since purchase" });
  });

  test("a class left out of growth shows — with the reason", () => {
    const [card] = holdingGroupCards(
      input({ holdings: [manual(3, "real_estate", "real_estate", 200, 150)], tracks: [track("a3", "real_estate", 200)], excluded: ["real_estate"] }),
    );
    expect(card.rows[1]).toEqual({ label: "FYTD", amount: null, ret: null, loading: false, missing: "Left out of growth in Settings" });
  });

  test("while the tracks load the growth rows wait; an estimated track marks the card", () => {
    const [loading] = holdingGroupCards(input({ holdings: [position("mf_equity", 100)], tracks: null }));
    expect(loading.rows.slice(1).every((row) => row.loading)).toBe(true);
    const [estimated] = holdingGroupCards(
      input({ holdings: [position("mf_equity", 100)], tracks: [track("1:1", "mf_equity", 100, { estimated: true })] }),
    );
    expect(estimated.estimated).toBe(true);
  });

  test("a closed deposit's track still counts for its group", () => {
    const closed: GroupHolding = { bucket: "fixed", type: "fd", trackKey: "a9", value: 0, invested: 0, open: false };
    const tracks = [track("a1", "fixed", 1_000), track("a9", "fixed", 500)];
    const [card] = holdingGroupCards(input({ holdings: [manual(1, "fd", "fixed", 1_020), closed], tracks }));
    expect(card.rows[1].amount).toBe(40);
  });

  test.each([
    [0.00005, "<0.01%"],
    [-0.00005, "<0.01%"],
    [0.00054, "0.05%"],
    [0.0123, "1.2%"],
    [-0.0345, "−3.5%"],
  ])("a return of %f reads %s", (ret, text) => {
    expect(groupReturnText(ret)).toBe(text);
  });
});
