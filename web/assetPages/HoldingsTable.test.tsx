// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Member } from "../data";
import { today } from "../format";
import { HoldingsTable, type TableColumn, type TableRow } from "./HoldingsTable";

afterEach(cleanup);

type Row = TableRow & { premium: number };
const row = (id: number, name: string, extra: Partial<Row> = {}): Row => ({
  id,
  name,
  memberId: 1,
  closed: false,
  due: null,
  value: id * 100,
  search: "",
  premium: id,
  ...extra,
});
const members = [{ id: 1, name: "Asha Rao" } as Member, { id: 2, name: "Vikram Rao" } as Member];
const columns: TableColumn<Row>[] = [
  { key: "premium", label: "Premium", r: true, sort: (r) => r.premium, render: (r) => `p${r.premium}`, total: (rows) => `sum ${rows.reduce((s, r) => s + r.premium, 0)}` },
];
const noun = { one: "policy", many: "policies" };

function table(rows: Row[], props: Partial<Parameters<typeof HoldingsTable<Row>>[0]> = {}) {
  const onOpen = vi.fn();
  render(<HoldingsTable rows={rows} columns={columns} members={members} wholeFamily noun={noun} nameCell={(r) => r.name} onOpen={onOpen} {...props} />);
  return onOpen;
}
const names = () => [...document.querySelectorAll("tbody tr.row")].map((tr) => within(tr as HTMLElement).getAllByRole("cell")[0].textContent);

describe("HoldingsTable", () => {
  const five = [row(1, "Alpha"), row(2, "Bravo", { memberId: 2 }), row(3, "Charlie"), row(4, "Delta", { memberId: null }), row(5, "Echo"), row(6, "Foxtrot")];

  it("sorts by value, then by a clicked column, flipping on a second click, and marks the header", () => {
    table(five);
    expect(names()).toEqual(["Foxtrot", "Echo", "Delta", "Charlie", "Bravo", "Alpha"]);
    fireEvent.click(screen.getByRole("button", { name: /Name/ }));
    expect(names()).toEqual(["Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"]);
    expect(screen.getByRole("columnheader", { name: /Name/ }).getAttribute("aria-sort")).toBe("ascending");
    fireEvent.click(screen.getByRole("button", { name: /Name/ }));
    expect(names()[0]).toBe("Foxtrot");
    expect(screen.getByRole("columnheader", { name: /Name/ }).getAttribute("aria-sort")).toBe("descending");
  });

  it("searches, totals the rows shown and tells when filters hid some", () => {
    table(five);
    expect(screen.getByText("6 policies")).toBeTruthy();
    fireEvent.change(screen.getByRole("searchbox", { name: "Search policies" }), { target: { value: "a" } });
    expect(names()).toEqual(["Delta", "Charlie", "Bravo", "Alpha"]);
    expect(screen.getByText("4 policies shown")).toBeTruthy();
    expect(screen.getByText("sum 10")).toBeTruthy();
    fireEvent.change(screen.getByRole("searchbox"), { target: { value: "zulu" } });
    expect(screen.getByText("No policies match these filters.")).toBeTruthy();
  });

  it("filters by holder, Joint included, and groups by holder with counts and sums", () => {
    table(five);
    fireEvent.change(screen.getByLabelText("Holder"), { target: { value: "joint" } });
    expect(names()).toEqual(["Delta"]);
    fireEvent.change(screen.getByLabelText("Holder"), { target: { value: "" } });
    fireEvent.change(screen.getByLabelText("Group by"), { target: { value: "holder" } });
    const headings = [...document.querySelectorAll("tbody tr.grp")].map((tr) => tr.textContent);
    expect(headings).toEqual(["Asha Rao · 4 policies · ₹1,500", "Joint · 1 policy · ₹400", "Vikram Rao · 1 policy · ₹200"]);
  });

  it("opens a row on click and on Enter", () => {
    const onOpen = table(five);
    fireEvent.click(screen.getByText("Echo"));
    fireEvent.keyDown(screen.getByText("Bravo").closest("tr")!, { key: "Enter" });
    expect(onOpen.mock.calls.map(([r]) => r.name)).toEqual(["Echo", "Bravo"]);
  });

  it("shows no toolbar for a few open rows without due dates, and says when there are none", () => {
    table([row(1, "Alpha"), row(2, "Bravo")]);
    expect(screen.queryByRole("button", { name: /Active/ })).toBeNull();
    cleanup();
    table([]);
    expect(screen.getByText("No policies yet.")).toBeTruthy();
  });

  it("offers Due in 90 days, also at 0, and the closed list once the toolbar shows", () => {
    table([row(1, "Alpha", { due: "2099-01-01" }), row(2, "Bravo", { closed: true })], { hasDue: true, closedLabel: "Ended" });
    expect(screen.getByRole("button", { name: "Due in 90 days 0" })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Ended 1" }));
    expect(names()).toEqual(["Bravo"]);
  });

  it("forces the active rows while a month is set and clears it on a status choice", () => {
    const onMonth = vi.fn();
    const month = today().slice(0, 7);
    table([row(1, "Alpha", { due: `${month}-28` }), row(2, "Bravo", { closed: true, due: `${month}-01` }), row(3, "Charlie")], { month, onMonth });
    expect(names()).toEqual(["Alpha"]);
    fireEvent.click(screen.getByRole("button", { name: "Clear month filter" }));
    expect(onMonth).toHaveBeenCalledWith("");
  });
});
