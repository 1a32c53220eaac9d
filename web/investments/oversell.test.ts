import { describe, expect, it } from "vitest";
import { oversellQuestion } from "./oversell";

describe("oversellQuestion", () => {
  it("asks about a sale of 10,000 units of a holding of 170, naming what was held that day", () => {
    expect(oversellQuestion(-10_000, 170, "2026-03-02")).toEqual({
      title: "You held 170 units on 2 Mar 2026",
      body: "This sale takes out 10,000, so 9,830 units would be sold with no purchase on record. Save it anyway?",
      confirm: "Save anyway",
    });
  });

  it.each([
    ["a sale of the whole holding", -170, 170],
    ["a sale of the whole holding, its sum carrying float dust", -0.3, 0.1 + 0.2 - 1e-12],
    ["a sale of part of it", -50.5, 170],
    ["units coming in", 10_000, 0],
    ["a row that moves no units", 0, 0],
  ])("says nothing for %s", (_case, units, held) => expect(oversellQuestion(units, held, "2026-03-02")).toBeNull());

  it("counts a holding that is already short as none held", () => {
    expect(oversellQuestion(-5, -20, "2026-03-02")?.title).toBe("You held 0 units on 2 Mar 2026");
  });
});
