import { describe, expect, it } from "vitest";
import type { ManualHolding, Portfolio, Position } from "../../finance";
import { sidebarCounts } from "./sidebarCounts";

const position = (closed: boolean) => ({ closed }) as Position;
const holding = (type: string) => ({ asset: { type } }) as ManualHolding;

describe("sidebarCounts", () => {
  it("counts open positions and open holdings by their type's category", () => {
    const portfolio = {
      positions: [position(false), position(true), position(false)],
      manual: ["fd", "ppf", "nps", "real_estate", "gold", "sgb", "term", "health", "loan", "retired_type"].map(holding),
      closedManual: [holding("fd"), holding("loan")],
    } as Portfolio;
    expect(sidebarCounts(portfolio)).toEqual({ investments: 2, fixed: 3, property: 3, insurance: 2, loan: 1 });
  });

  it("counts nothing before the portfolio has loaded", () => {
    expect(sidebarCounts(undefined)).toEqual({ investments: 0, fixed: 0, property: 0, insurance: 0, loan: 0 });
  });
});
