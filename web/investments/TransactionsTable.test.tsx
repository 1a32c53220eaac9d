// @vitest-environment happy-dom
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import type { Transaction } from "../data";
import { TransactionsTable } from "./TransactionsTable";

afterEach(cleanup);

let id = 0;
const txn = (date: string, fields: Partial<Transaction> = {}): Transaction => ({
  id: ++id,
  instrument_id: 1,
  member_id: 1,
  folio: null,
  date,
  type: "sip",
  units: 10,
  price: 100,
  amount_minor: 100_000,
  note: null,
  source: "manual",
  source_ref: null,
  acquired: null,
  ...fields,
});

// Twenty instalments over FY 2023-24, FY 2024-25 and FY 2025-26.
const monthly = Array.from({ length: 20 }, (_, i) => {
  const month = (i + 11) % 12;
  const year = 2023 + Math.floor((i + 11) / 12);
  return txn(`${year}-${String(month + 1).padStart(2, "0")}-05`);
});
const table = (rows: Transaction[]) => render(<TransactionsTable txns={rows} money={(n) => `₹${n}`} onEdit={vi.fn()} onDelete={vi.fn()} />);
const yearRows = () => screen.getAllByRole("row").filter((row) => row.classList.contains("yr"));
const openYears = () => yearRows().filter((row) => row.querySelector("[aria-expanded]")?.getAttribute("aria-expanded") === "true").map((row) => row.textContent?.slice(0, 10));

test("a long history over three years shows the latest year open and the others folded with their sums", () => {
  table(monthly);
  expect(yearRows().map((row) => row.textContent?.slice(0, 10))).toEqual(["FY 2025-26", "FY 2024-25", "FY 2023-24"]);
  expect(openYears()).toEqual(["FY 2025-26"]);
  screen.getByText("Showing FY 2025-26. Earlier years are folded; pick one to open it.");
  const older = yearRows()[1];
  expect(within(older).getByText("12 transactions")).toBeTruthy();
  expect(older.textContent).toContain("120");
  expect(older.textContent).toContain("100.00 avg");
  expect(older.textContent).toContain("₹12000");
  // Only the open year's rows and the headings are drawn.
  expect(screen.getAllByRole("button", { name: /^Edit SIP on/ })).toHaveLength(monthly.filter((row) => row.date >= "2025-04-01").length);
});

test("opening a year while all are open leaves the others open; the expand control returns to the latest alone", () => {
  table(monthly);
  fireEvent.click(screen.getByRole("button", { name: "Expand all 3 years" }));
  expect(openYears()).toHaveLength(3);
  fireEvent.click(yearRows()[1]);
  expect(openYears()).toEqual(["FY 2025-26", "FY 2023-24"]);
  fireEvent.click(screen.getByRole("button", { name: "Show latest year only" }));
  expect(openYears()).toEqual(["FY 2025-26"]);
});

test("twelve rows do not fold, and rows run newest first", () => {
  table(monthly.slice(0, 12));
  expect(yearRows()).toHaveLength(0);
  const dates = screen.getAllByRole("button", { name: /^Delete / }).map((button) => button.getAttribute("aria-label"));
  expect(dates[0]).toBe("Delete SIP on 5 Nov 2024");
  expect(dates.at(-1)).toBe("Delete SIP on 5 Dec 2023");
});

test.each([
  { fields: { source: "cas" }, text: "CAS" },
  { fields: { source: "yahoo-dividend", type: "dividend", units: 0, amount_minor: -2500 }, text: "Yahoo" },
  { fields: { source: "sip", note: "Not found in CAS of 2026-01" }, text: "Not in CAS" },
  { fields: { source: "sip" }, text: "Auto SIP · expected" },
  { fields: { source: "manual" }, text: "Manual" },
])("the source of a $fields.source row reads $text", ({ fields, text }) => {
  table([txn("2026-01-05", fields)]);
  screen.getByText(text);
});

test("money received shows with a plus", () => {
  table([txn("2026-01-05", { type: "dividend", units: 0, price: null, amount_minor: -25_000 })]);
  expect(screen.getByTitle("Money you received").textContent).toBe("+₹250");
});

test("no rows", () => {
  table([]);
  screen.getByText("No transactions yet.");
});
