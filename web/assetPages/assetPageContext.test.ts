import { describe, expect, it } from "vitest";
import type { LoadedPortfolio } from "../finance";
import { findHolding } from "./assetPageContext";
import { holding } from "./holdingFixture";

describe("findHolding", () => {
  const open = holding("gold", {}, { id: 3 });
  const closed = holding("loan", {}, { id: 9, is_closed: 1 });
  const loaded = { p: { manual: [open], closedManual: [closed] } } as unknown as LoadedPortfolio;

  it.each([
    [3, open],
    [9, closed],
    [4, null],
  ])("id %s", (id, expected) => {
    expect(findHolding(loaded, id)).toBe(expected);
  });
});
