import { describe, expect, it } from "vitest";
import type { Member } from "../data";
import type { FilterableRow } from "./filterAssetRows";
import { holderChoices, isDueWithinMonth, showsToolbar, statusOptions } from "./holdingsTableModel";

const asOf = "2026-06-01";
const row = (extra: Partial<FilterableRow> = {}): FilterableRow => ({ name: "x", memberId: 1, closed: false, due: null, value: 1, search: "", ...extra });
const member = (id: number, name: string) => ({ id, name }) as Member;

describe("statusOptions", () => {
  it("offers only Active without due dates or closed rows", () => {
    expect(statusOptions([row(), row()], false, "Closed", asOf)).toEqual([{ value: "active", label: "Active", count: 2 }]);
  });

  it("always offers Due in 90 days with due dates, also at 0, and the closed label when something is closed", () => {
    const rows = [row({ due: "2027-01-01" }), row({ closed: true })];
    expect(statusOptions(rows, true, "Ended", asOf)).toEqual([
      { value: "active", label: "Active", count: 1 },
      { value: "soon", label: "Due in 90 days", count: 0 },
      { value: "closed", label: "Ended", count: 1 },
    ]);
  });
});

describe("showsToolbar", () => {
  it.each([
    [[row(), row(), row()], false, false],
    [[row(), row(), row(), row()], false, true],
    [[row({ closed: true })], false, true],
    [[row({ due: "2026-08-01" })], true, true],
    [[row({ due: "2026-08-01" })], false, false],
    [[row({ due: "2026-12-01" })], true, false],
  ])("%o with due dates %s: %s", (rows, hasDue, expected) => {
    expect(showsToolbar(rows, hasDue, asOf)).toBe(expected);
  });
});

describe("holderChoices", () => {
  it("lists members who hold a row, then Joint", () => {
    const members = [member(1, "Ravi"), member(2, "Meera"), member(3, "Anu")];
    expect(holderChoices([row({ memberId: 2 }), row({ memberId: null }), row({ memberId: 1 })], members)).toEqual([
      { value: "1", label: "Ravi" },
      { value: "2", label: "Meera" },
      { value: "joint", label: "Joint" },
    ]);
  });
});

describe("isDueWithinMonth", () => {
  it.each([
    ["2026-06-01", false, true],
    ["2026-07-01", false, true],
    ["2026-07-02", false, false],
    ["2026-05-31", false, false],
    ["2026-06-10", true, false],
  ])("due %s, closed %s", (due, closed, expected) => {
    expect(isDueWithinMonth(row({ due, closed }), asOf)).toBe(expected);
  });
});
