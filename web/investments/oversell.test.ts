import { describe, expect, it } from "vitest";
import { holdingOversellQuestion, oversellQuestion } from "./oversell";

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

describe("holdingOversellQuestion weighs the row against every later date of the stored holding", () => {
  // Infosys: 100 bought in 2023, 60 sold in 2024.
  const stored = [
    { id: 1, date: "2023-01-10", units: 100 },
    { id: 2, date: "2024-06-10", units: -60 },
  ];
  it.each([
    { case: "a back-dated sale that the later sale then outruns", row: { id: null, date: "2023-05-01", units: -80 }, title: "Later sales would take out more than you hold" },
    { case: "a buy edited below the later sale", row: { id: 1, date: "2023-01-10", units: 45 }, title: "Later sales would take out more than you hold" },
    { case: "a buy moved after the sale", row: { id: 1, date: "2024-07-01", units: 100 }, title: "Later sales would take out more than you hold" },
    { case: "a sale over what is held on its own date", row: { id: null, date: "2024-07-01", units: -50 }, title: "You held 40 units on 1 Jul 2024" },
    { case: "the later sale edited above the holding", row: { id: 2, date: "2024-06-10", units: -120 }, title: "You held 100 units on 10 Jun 2024" },
  ])("asks about $case", ({ row, title }) => {
    expect(holdingOversellQuestion(stored, row)?.title).toBe(title);
  });

  it.each([
    { case: "a back-dated sale the holding covers", row: { id: null, date: "2023-05-01", units: -40 } },
    { case: "a buy edited down to what is sold", row: { id: 1, date: "2023-01-10", units: 60 } },
    { case: "the stored sale saved unchanged", row: { id: 2, date: "2024-06-10", units: -60 } },
    { case: "a buy on a holding that was short already", row: { id: null, date: "2024-08-01", units: 5 }, rows: [{ id: 3, date: "2024-01-01", units: -30 }] },
  ])("says nothing for $case", ({ row, rows }) => {
    expect(holdingOversellQuestion(rows ?? stored, row)).toBeNull();
  });

  it("names what a back-dated sale leaves unbought at the later sale", () => {
    expect(holdingOversellQuestion(stored, { id: null, date: "2023-05-01", units: -80 })?.body).toBe(
      "With this change, 40 units sold by 10 Jun 2024 would have no purchase on record. Save it anyway?",
    );
  });
});
