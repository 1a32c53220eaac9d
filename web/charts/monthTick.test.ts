import { describe, expect, it } from "vitest";
import { firstOfEachMonth } from "./monthTick";

describe("firstOfEachMonth", () => {
  it.each([
    [[], []],
    [["2026-08-03"], ["2026-08-03"]],
    [
      ["2026-07-31", "2026-08-03", "2026-08-31", "2026-09-30"],
      ["2026-07-31", "2026-08-03", "2026-09-30"],
    ],
    [
      ["2025-08-14", "2026-08-14"],
      ["2025-08-14", "2026-08-14"],
    ],
  ])("%j ticks %j", (dates, ticks) => {
    expect(firstOfEachMonth(dates)).toEqual(ticks);
  });
});
