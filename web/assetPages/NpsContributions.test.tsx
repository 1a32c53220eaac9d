// @vitest-environment happy-dom
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { cleanup, render, screen, within } from "@testing-library/react";
import { afterEach, expect, test, vi } from "vitest";
import { mergeNpsStatement, npsFyContributions } from "../finance";
import { engineNpsStatement } from "../imports/nps/npsEngineStatement";
import { parseNpsPdf } from "../imports/reading/npsPdf";
import { pdfTextLines } from "../imports/reading/pdfTextLines";
import { NpsContributions } from "./NpsContributions";

// The page's PDF.js needs browser APIs; its legacy build runs in Node.
vi.mock("pdfjs-dist", () => import("pdfjs-dist/legacy/build/pdf.mjs"));

afterEach(cleanup);

const rowTexts = (table: HTMLElement) => within(table).getAllByRole("row").map((row) => within(row).queryAllByRole("cell").map((cell) => cell.textContent));

test("a statement's withdrawal is listed beside the contributions, and the year's figures leave it out", async () => {
  const bytes = new Uint8Array(readFileSync(join(dirname(fileURLToPath(import.meta.url)), "../imports/fixtures/nps-both-tiers-withdrawal.pdf")));
  const { data } = mergeNpsStatement({}, engineNpsStatement(parseNpsPdf(await pdfTextLines(bytes, undefined))));
  render(<NpsContributions data={data} asOf="2024-06-01" />);

  const [contributions, withdrawals] = screen.getAllByRole("table");
  expect(rowTexts(contributions).slice(1)).toEqual([
    ["FY 2023-24", "₹50,000", "₹10,000", "₹60,000"],
    ["5 Apr 2023", "By Contribution for March 2023", "₹25,000", "₹5,000", "₹30,000"],
    ["5 May 2023", "By Contribution for April 2023", "₹25,000", "₹5,000", "₹30,000"],
  ]);
  expect(rowTexts(withdrawals).slice(1)).toEqual([["15 Sep 2023", "To Partial Withdrawal", "₹1,00,000"]]);
  expect(npsFyContributions(data, 2023, "2024-06-01")).toMatchObject({ own: 50000, employer: 10000 });
});

test("an account with no withdrawal shows no withdrawal table; one with withdrawals only still lists them", () => {
  render(<NpsContributions data={{ contributions: [{ ref: "a", date: "2024-05-10", particulars: "By voluntary", employee: 5000, employer: 0, total: 5000 }] }} asOf="2024-06-01" />);
  expect(screen.getAllByRole("table")).toHaveLength(1);
  expect(screen.queryByText("Withdrawals")).toBeNull();
  cleanup();

  render(<NpsContributions data={{ withdrawals: [{ ref: "w", date: "2024-09-15", particulars: "To Partial Withdrawal", amount: 20000 }] }} asOf="2024-12-01" />);
  expect(screen.getByText("Contributions come from imported statements, one financial year at a time.")).toBeTruthy();
  expect(rowTexts(screen.getByRole("table")).slice(1)).toEqual([["15 Sep 2024", "To Partial Withdrawal", "₹20,000"]]);
});
