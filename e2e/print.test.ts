// Each page that prints, printed to A4 in Chromium from the dark theme: the
// paper is the light theme (white pages, no frame), and every column heading
// and every figure of the tables the page prints reaches the paper, read back
// with poppler and compared with the page's own text.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useApp } from "./support/app";
import { reportPath } from "./support/paths";

// The width between an A4 sheet's side margins of 14 mm, in CSS pixels.
const PAPER_WIDTH = Math.floor(((210 - 2 * 14) / 25.4) * 96);

/**
 * What the page itself prints in its tables, laid out at the paper's width:
 * the heads, the figures of every cell, and the cells a box around them cuts
 * off (a PDF keeps their text even where it is clipped, so only the layout
 * tells).
 */
async function printedTables(page: Page): Promise<{ heads: string[]; figures: string[]; cut: string[] }> {
  const window = page.viewportSize()!;
  await page.setViewportSize({ width: PAPER_WIDTH, height: window.height });
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const tables = await page.evaluate(() => {
    const shown = (element: Element) => element.checkVisibility();
    const cells = [...document.querySelectorAll("table")].filter(shown).flatMap((table) => [...table.querySelectorAll<HTMLElement>("th, td")].filter(shown));
    // A page a little wider than the paper is printed shrunk to fit it; what is lost is what a box clips.
    const clipRight = (cell: HTMLElement) => {
      let right = document.documentElement.scrollWidth;
      for (let box = cell.parentElement; box; box = box.parentElement) {
        if (getComputedStyle(box).overflowX !== "visible") right = Math.min(right, box.getBoundingClientRect().right);
      }
      return right;
    };
    // An amount, a percentage or a date's digits, as a cell writes them.
    const figure = /[−-]?₹?\d[\d,.]*(?:\s?(?:L|Cr|K|%))?/g;
    return {
      heads: cells.filter((cell) => cell.tagName === "TH" && cell.innerText.trim() !== "").map((cell) => cell.innerText),
      figures: cells.filter((cell) => cell.tagName === "TD").flatMap((cell) => cell.innerText.match(figure) ?? []),
      cut: cells.filter((cell) => cell.innerText.trim() !== "" && cell.getBoundingClientRect().right > clipRight(cell) + 1).map((cell) => cell.innerText),
    };
  });
  await page.setViewportSize(window);
  return tables;
}

type Printed = { text: string; pages: number; firstPage: string };

/** Prints the page to A4 from the dark theme and reads it back; `firstPage` is page 1 as a greyscale image. */
async function printFromDark(page: Page, name: string): Promise<Printed> {
  const path = reportPath(`print-${name}.pdf`);
  await page.evaluate(() => document.documentElement.classList.add("dark"));
  await page.emulateMedia({ media: "print" });
  await page.pdf({ path, format: "A4", preferCSSPageSize: true, printBackground: true });
  const info = execFileSync("pdfinfo", [path], { encoding: "utf8" });
  expect(info).toMatch(/Page size:.*\(A4\)/);
  // Page by page as PNG for a person to look at, and page 1 in grey to check here.
  execFileSync("pdftoppm", ["-png", "-r", "60", path, reportPath(`print-${name}`)]);
  const grey = reportPath(`print-${name}-grey`);
  execFileSync("pdftoppm", ["-gray", "-r", "20", "-f", "1", "-l", "1", "-singlefile", path, grey]);
  return {
    // In the order the page paints it, so that a cell's wrapped lines follow each other.
    text: execFileSync("pdftotext", ["-raw", path, "-"], { encoding: "utf8" }),
    pages: Number(/Pages:\s+(\d+)/.exec(info)![1]),
    firstPage: `${grey}.pgm`,
  };
}

/** The share of page 1's pixels that are near white, read from a binary PGM. */
function whiteShare(pgmPath: string): number {
  const file = readFileSync(pgmPath);
  const header = /^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/.exec(file.subarray(0, 40).toString("latin1"))!;
  const pixels = file.subarray(header[0].length);
  let white = 0;
  for (const value of pixels) if (value >= 235) white++;
  return white / pixels.length;
}

/** Fails with the heads and figures of the page's tables that are not on paper. */
async function expectTablesOnPaper(page: Page, name: string) {
  // Read in print media: what the page prints, at the paper's width.
  await page.emulateMedia({ media: "print" });
  const own = await printedTables(page);
  const printed = await printFromDark(page, name);
  const squeeze = (text: string) => text.replace(/\s+/g, "");
  const paper = squeeze(printed.text);
  expect(own.heads.length, "the page prints tables").toBeGreaterThan(0);
  expect(own.cut, "cells cut off on paper").toEqual([]);
  expect(own.heads.filter((head) => !paper.includes(squeeze(head))), "column heads missing on paper").toEqual([]);
  expect(own.figures.filter((figure) => !paper.includes(squeeze(figure))), "figures missing on paper").toEqual([]);
  // Light paper: a dark page would leave almost nothing white.
  expect(whiteShare(printed.firstPage)).toBeGreaterThan(0.7);
  await page.emulateMedia({ media: "screen" });
  await page.evaluate(() => document.documentElement.classList.remove("dark"));
  return printed;
}

describe("printed pages", () => {
  const app = useApp({ path: "/reports" });

  it("the growth report, with a year open, keeps every column of its tables", async () => {
    const { page, expectNoProblems } = app().page;
    await page.getByRole("heading", { name: "Wealth growth", level: 1 }).waitFor();
    await page.locator("tr.yr").nth(1).click();
    await page.getByText("Biggest movers", { exact: true }).waitFor();
    const printed = await expectTablesOnPaper(page, "growth");
    for (const head of ["Year by year", "The numbers", "How this is worked out"]) expect(printed.text).toContain(head);
    expectNoProblems();
  });

  it("the cash-flow report, with an asset class of the month open, keeps every column of its table", async () => {
    const { page, expectNoProblems } = await app().open("/cashflow");
    await page.getByRole("heading", { name: "Cash flow", level: 1 }).waitFor();
    const sources = page.locator("section").filter({ has: page.getByRole("heading", { name: /change came from$/ }) });
    await sources.locator("button[aria-expanded]").first().click();
    await sources.locator("table").waitFor();
    await expectTablesOnPaper(page, "cash-flow");
    expectNoProblems();
  });

  it("the tax page keeps every column of its tables", async () => {
    const { page, expectNoProblems } = await app().open("/tax");
    await page.getByRole("heading", { name: "Tax planner", level: 1 }).waitFor();
    await page.getByRole("heading", { name: "Income from house property" }).waitFor();
    await page.waitForLoadState("networkidle");
    await expectTablesOnPaper(page, "tax-page");
    expectNoProblems();
  });

  it("the emergency sheet keeps every column of its account tables", async () => {
    const { page, expectNoProblems } = await app().open("/vault?tab=emergency");
    await page.getByRole("heading", { name: "Documents vault", level: 1 }).waitFor();
    const print = page.getByRole("button", { name: "Print or save as PDF" });
    await expect.poll(() => print.isEnabled()).toBe(true);
    await print.click();
    await page.getByRole("dialog", { name: "Emergency sheet, print preview" }).getByText("Every account").waitFor();
    const printed = await expectTablesOnPaper(page, "emergency-sheet");
    expect(printed.text).toContain("Nominee");
    expectNoProblems();
  });
});
