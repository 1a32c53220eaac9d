import { describe, expect, test } from "vitest";
import type { Portfolio } from "../../finance";
import type { Member } from "../../data";
import { largestHoldings } from "./largestHoldings";
import { shortFundName } from "./shortFundName";
import { squarifiedTreemap } from "./squarifiedTreemap";
import { type TreemapItem, treemapBoxes } from "./treemapBoxes";

const valued = (values: number[]) => values.map((value, i) => ({ key: `k${i}`, value }));

describe("squarified layout", () => {
  test("one holding fills the whole box", () => {
    expect(squarifiedTreemap([{ key: "only", value: 42 }])).toEqual([{ key: "only", value: 42, x: 0, y: 0, w: 100, h: 100 }]);
  });

  test("the two sixes share the first column: the third item would have worsened it", () => {
    const rects = squarifiedTreemap(valued([6, 6, 4, 3, 2, 2, 1]), 1.5);
    expect(rects.slice(0, 2)).toEqual([
      { key: "k0", value: 6, x: 0, y: 0, w: 50, h: 50 },
      { key: "k1", value: 6, x: 0, y: 50, w: 50, h: 50 },
    ]);
    expect(rects[2].x).toBeCloseTo(50);
  });

  test.each([
    { name: "mixed values", values: [6, 6, 4, 3, 2, 2, 1], aspect: 1.5 },
    { name: "one giant among small ones", values: [1000, 3, 2, 1, 1], aspect: 2 },
    { name: "equal values", values: [5, 5, 5, 5, 5, 5, 5, 5, 5], aspect: 1.6 },
  ])("areas follow the values and the boxes tile the whole: $name", ({ values, aspect }) => {
    const rects = squarifiedTreemap(valued(values), aspect);
    const total = values.reduce((sum, value) => sum + value, 0);
    for (const rect of rects) {
      expect((rect.w * rect.h) / 10_000).toBeCloseTo(rect.value / total, 9);
      expect(rect.x + rect.w).toBeLessThanOrEqual(100 + 1e-9);
      expect(rect.y + rect.h).toBeLessThanOrEqual(100 + 1e-9);
    }
    expect(rects.reduce((sum, rect) => sum + rect.w * rect.h, 0)).toBeCloseTo(10_000, 6);
  });

  test("holdings of no value are left out, the rest come largest first", () => {
    expect(squarifiedTreemap(valued([0, -5, 3, 9])).map((rect) => rect.key)).toEqual(["k3", "k2"]);
    expect(squarifiedTreemap(valued([0]))).toEqual([]);
  });
});

const item = (i: number, value: number, parts: Partial<TreemapItem> = {}): TreemapItem => ({
  key: `h${i}`, name: `Holding ${i}`, acct: null, who: "Asha", kind: "Equity funds", bucket: "mf_equity", value, xirr: null, ...parts,
});

describe("holdings box", () => {
  test("the thirteenth holding becomes a narrow strip sized by its share", () => {
    const items = Array.from({ length: 12 }, (_, i) => item(i, 10));
    const { boxes, other } = treemapBoxes(items, 10, 1, 130);
    expect(boxes).toHaveLength(12);
    expect(other).toMatchObject({ label: "+1", percent: "8%", tooltip: "1 more holdings, ₹10" });
    expect(other!.w).toBeCloseTo(100 / 13);
    expect(Math.max(...boxes.map((box) => box.x + box.w))).toBeCloseTo(100 - 100 / 13);
  });

  test("a wide strip names itself", () => {
    const { other } = treemapBoxes([item(0, 60)], 40, 1, 100);
    expect(other).toMatchObject({ x: 60, w: 40, wide: true, label: "Other 1 holdings", percent: "40% of assets" });
  });

  test("a large box shows every label, a thin tall one only its figures", () => {
    const { boxes } = treemapBoxes(
      [item(0, 900, { acct: "··4321", xirr: -0.052 }), item(1, 6), item(2, 5)],
      0,
      0,
      1_000,
    );
    expect(boxes[0]).toMatchObject({
      showName: true,
      showFigures: true,
      showDetail: true,
      percent: "90%",
      detail: "Asha · Equity funds · −5.2% a year",
      tooltip: "Holding 0 ··4321 · Asha · Equity funds · ₹900 (90%) · XIRR −5.2%",
    });
    expect(boxes[2].w).toBeLessThan(9);
    expect(boxes[2].h).toBeGreaterThan(26);
    expect(boxes[2]).toMatchObject({ showName: false, showFigures: true, showDetail: false });
  });
});

describe("largest holdings", () => {
  const members = [{ id: 1, name: "Asha Rao" }] as Member[];
  const position = (i: number, value: number, parts: object = {}) => ({
    key: `${i}:1`, memberId: 1, value, closed: false, xirr: 0.1, bucket: "mf_equity",
    instrument: { name: `Fund ${i} - Direct Plan - Growth` }, ...parts,
  });
  const joint = {
    asset: { id: 5, type: "fd", name: "50100123456789", institution: "HDFC Bank", member_id: null },
    typeLabel: "Fixed deposit", value: 50, liability: false, bucket: "fixed", xirr: null,
  };
  const loan = { ...joint, asset: { ...joint.asset, id: 6, type: "loan" }, liability: true, value: 500 };
  const p = {
    positions: [position(1, 100), position(2, 80, { closed: true }), position(3, 0)],
    manual: [joint, loan],
  } as unknown as Portfolio;

  test("open holdings of value, largest first, with their pages; a holding without a member is joint", () => {
    const { items, subtitle } = largestHoldings(p, members);
    expect(items).toEqual([
      expect.objectContaining({ name: "Fund 1 · Direct", who: "Asha", kind: "Equity funds", to: "/investments/1-1" }),
      expect.objectContaining({ key: "a5", name: "HDFC Bank FD", acct: "··6789", who: "Joint", kind: "FDs & bonds", to: "/fixed/5" }),
    ]);
    expect(subtitle).toBe("Top 2 of 2 make up 100% of your assets");
  });

  test("past twelve, the rest fold into the other strip", () => {
    const many = { positions: Array.from({ length: 15 }, (_, i) => position(i + 1, 100 - i)), manual: [] } as unknown as Portfolio;
    const result = largestHoldings(many, members);
    expect(result).toMatchObject({ otherCount: 3, otherValue: 87 + 86 + 88, total: 1395 });
    expect(result.items).toHaveLength(12);
    expect(result.subtitle).toBe("Top 12 of 15 make up 81% of your assets");
  });
});

describe("short fund names", () => {
  test.each([
    ["Alpha Flexi Cap Fund - Direct Plan - Growth", "Alpha Flexi Cap Fund · Direct"],
    ["Alpha Flexi Cap Fund-Direct Plan-Growth Option", "Alpha Flexi Cap Fund · Direct"],
    ["Beta Liquid Fund - DIRECT - Growth", "Beta Liquid Fund · Direct"],
    ["Gamma Index Fund - Direct Plan IDCW", "Gamma Index Fund · Direct IDCW"],
    ["Delta Small Cap   Fund  Growth", "Delta Small Cap Fund"],
    ["Epsilon Bluechip Fund - Regular Plan - Growth", "Epsilon Bluechip Fund - Regular Plan"],
  ])("%s", (name, short) => {
    expect(shortFundName(name)).toBe(short);
  });
});
