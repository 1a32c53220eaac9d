// Positions for the page tests: each fills what a test does not care about.
import type { PortfolioInstrument, Position } from "../finance";
import { instrument } from "../finance/portfolio/testing/portfolioData";

export function position(fields: Partial<Position> = {}, instrumentFields: Partial<PortfolioInstrument> = {}): Position {
  const inst = instrument(fields.instrument?.id ?? 1, instrumentFields);
  return {
    key: `${inst.id}:${fields.memberId ?? 1}`,
    instrument: inst,
    memberId: 1,
    folio: null,
    units: 10,
    invested: 1000,
    value: 1200,
    dayChange: 0,
    price: 120,
    priceDate: "2026-06-01",
    priceSource: "AMFI",
    stale: false,
    noPrice: false,
    noFx: false,
    shortUnits: 0,
    xirr: null,
    flows: [{ date: "2025-06-01", amount: -1000 }],
    bucket: inst.kind === "mf" ? "mf_equity" : "stocks",
    closed: false,
    realized: 0,
    dividends: 0,
    proceeds: 0,
    ...fields,
  };
}
