// Each page that prints, printed to A4 in Chromium from the dark theme, made
// to print as WebKitGTK does (see AS_WEBKIT_PRINTS): the paper is the light
// theme (white pages, no frame); every column heading and every figure of the
// tables the page prints reaches the paper; no page end cuts a card; charts
// span their card; and each page with a table's rows carries its heading,
// read back page by page with poppler and compared with the page's own text.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useApp } from "./support/app";
import type { WatchedPage } from "./support/problems";
import { reportPath } from "./support/paths";

// The width between an A4 sheet's side margins of 14 mm, in CSS pixels.
const PAPER_WIDTH = Math.floor(((210 - 2 * 14) / 25.4) * 96);
// The height between the top margin of 14 mm and the bottom one of 18 mm.
const PAPER_HEIGHT = Math.floor(((297 - 14 - 18) / 25.4) * 96);

/**
 * Printing as WebKitGTK prints, which Chromium is told to copy: the page is
 * laid out anew for the sheet without its scripts hearing of it (a chart
 * measured for the screen keeps that size), and a table's head is not
 * repeated on the next page.
 */
const AS_WEBKIT_PRINTS = () => {
  const Measure = window.ResizeObserver;
  window.ResizeObserver = class extends Measure {
    constructor(callback: ResizeObserverCallback) {
      super((entries, observer) => {
        if (!document.documentElement.hasAttribute("data-printing")) callback(entries, observer);
      });
    }
  };
  addEventListener("DOMContentLoaded", () => {
    const style = document.createElement("style");
    style.textContent = "@media print { thead { display: table-row-group !important; } }";
    document.head.append(style);
  });
};

type Layout = {
  heads: string[];
  figures: string[];
  cut: string[];
  /** Each card no taller than a sheet: its title and its last line, which one sheet must hold both of. */
  cards: { title: string; last: string }[];
  /** Each chart's width over its card's, on paper. */
  charts: { card: string; share: number }[];
  /** Each table part's heading and its rows, each row as the first line of each of its cells. */
  tables: { head: string; rows: string[][] }[];
};

/**
 * What the page itself prints, laid out at the paper's width: the heads and
 * the figures of its tables, the cells a box around them cuts off (a PDF
 * keeps their text even where it is clipped, so only the layout tells), its
 * cards, its charts and its tables' rows.
 */
async function printedLayout(page: Page): Promise<Layout> {
  const window = page.viewportSize()!;
  await page.setViewportSize({ width: PAPER_WIDTH, height: window.height });
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const layout = await page.evaluate((sheetHeight) => {
    const shown = (element: Element) => element.checkVisibility();
    const text = (element: HTMLElement) => element.innerText.trim();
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
    const cards = [...document.querySelectorAll<HTMLElement>("section")].filter(
      (card) => shown(card) && card.querySelector("h2") && card.getBoundingClientRect().height < sheetHeight,
    );
    return {
      heads: cells.filter((cell) => cell.tagName === "TH" && text(cell) !== "").map((cell) => cell.innerText),
      figures: cells.filter((cell) => cell.tagName === "TD").flatMap((cell) => cell.innerText.match(figure) ?? []),
      cut: cells.filter((cell) => text(cell) !== "" && cell.getBoundingClientRect().right > clipRight(cell) + 1).map((cell) => cell.innerText),
      cards: cards.map((card) => ({ title: text(card.querySelector("h2")!), last: text(card).split(/[\n\t]/).filter(Boolean).at(-1)! })),
      charts: [...document.querySelectorAll<SVGElement>("svg.recharts-surface")].filter(shown).map((chart) => {
        const card = chart.closest("section")!;
        return { card: text(card.querySelector("h2")!), share: chart.getBoundingClientRect().width / card.clientWidth };
      }),
      tables: [...document.querySelectorAll("table")].filter(shown).map((table) => ({
        // Its own heading and rows: a year's detail table inside a row has its own.
        head: [...table.querySelectorAll<HTMLElement>(":scope > thead th")].map(text).join(""),
        // Cell by cell: the paper holds a row's wrapped notes in the order it paints them, not as the row reads.
        rows: [...table.querySelectorAll<HTMLTableRowElement>(":scope > tbody > tr")]
          .filter(shown)
          .map((row) => [...row.cells].map((cell) => text(cell).split("\n")[0]).filter(Boolean))
          .filter((cells) => cells.length > 0),
      })),
    };
  }, PAPER_HEIGHT);
  await page.setViewportSize(window);
  return layout;
}

type Printed = { text: string; pages: number; firstPage: string; pageTexts: string[] };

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
  const pages = Number(/Pages:\s+(\d+)/.exec(info)![1]);
  // In the order the page paints it, so that a cell's wrapped lines follow each other.
  const read = (...range: string[]) => execFileSync("pdftotext", ["-raw", ...range, path, "-"], { encoding: "utf8" });
  return {
    text: read(),
    pages,
    firstPage: `${grey}.pgm`,
    pageTexts: Array.from({ length: pages }, (_, index) => read("-f", String(index + 1), "-l", String(index + 1))),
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

const squeeze = (text: string) => text.replace(/\s+/g, "");

/**
 * Fails with the heads and figures of the page's tables that are not on
 * paper, the cards a page end cuts, the charts narrower than their card, and
 * the pages that carry a table's rows without its heading.
 */
async function expectWholeOnPaper(page: Page, name: string) {
  // Read in print media: what the page prints, at the paper's width, as the print engine lays it out.
  await page.evaluate(() => document.documentElement.setAttribute("data-printing", ""));
  await page.emulateMedia({ media: "print" });
  const own = await printedLayout(page);
  const printed = await printFromDark(page, name);
  const paper = squeeze(printed.text);
  const sheets = printed.pageTexts.map(squeeze);
  expect(own.heads.length, "the page prints tables").toBeGreaterThan(0);
  expect(own.cut, "cells cut off on paper").toEqual([]);
  expect(own.heads.filter((head) => !paper.includes(squeeze(head))), "column heads missing on paper").toEqual([]);
  expect(own.figures.filter((figure) => !paper.includes(squeeze(figure))), "figures missing on paper").toEqual([]);
  const onOneSheet = (...texts: string[]) => sheets.some((sheet) => texts.every((text) => sheet.includes(squeeze(text))));
  expect(own.cards.filter((card) => !onOneSheet(card.title, card.last)).map((card) => card.title), "cards cut by a page end").toEqual([]);
  expect(own.charts.filter((chart) => chart.share < 0.95), "charts narrower than their card").toEqual([]);
  const holds = (sheet: string, row: string[]) => row.every((cell) => sheet.includes(squeeze(cell)));
  // A row found beside its heading printed there, whatever else on the paper reads like it.
  const headless = own.tables.flatMap((table) => {
    const headed = sheets.filter((sheet) => sheet.includes(squeeze(table.head)));
    const astray = table.rows.filter((row) => !headed.some((sheet) => holds(sheet, row)));
    return sheets.flatMap((sheet, index) =>
      !headed.includes(sheet) && astray.some((row) => holds(sheet, row)) ? [`${table.head} on page ${index + 1}`] : [],
    );
  });
  expect(headless, "pages with a table's rows but not its heading").toEqual([]);
  // Light paper: a dark page would leave almost nothing white.
  expect(whiteShare(printed.firstPage)).toBeGreaterThan(0.7);
  await page.emulateMedia({ media: "screen" });
  await page.evaluate(() => {
    document.documentElement.removeAttribute("data-printing");
    document.documentElement.classList.remove("dark");
  });
  return printed;
}

describe("printed pages", () => {
  const app = useApp({ path: "/reports" });

  /** The page made to print as WebKitGTK does, loaded again at its address. */
  async function asWebKitPrints(watched: WatchedPage): Promise<WatchedPage> {
    await watched.page.addInitScript(AS_WEBKIT_PRINTS);
    await watched.page.reload();
    return watched;
  }

  it("the growth report, with a year open, prints every column, every card whole and its charts across the sheet", async () => {
    const { page, expectNoProblems } = await asWebKitPrints(app().page);
    await page.getByRole("heading", { name: "Wealth growth", level: 1 }).waitFor();
    await page.locator("tr.yr").nth(1).click();
    await page.getByText("Biggest movers", { exact: true }).waitFor();
    const printed = await expectWholeOnPaper(page, "growth");
    for (const head of ["Year by year", "The numbers", "How this is worked out"]) expect(printed.text).toContain(head);
    expectNoProblems();
  });

  it("the cash-flow report, with an asset class of the month open, keeps every column of its table", async () => {
    const { page, expectNoProblems } = await asWebKitPrints(await app().open("/cashflow"));
    await page.getByRole("heading", { name: "Cash flow", level: 1 }).waitFor();
    const sources = page.locator("section").filter({ has: page.getByRole("heading", { name: /change came from$/ }) });
    await sources.locator("button[aria-expanded]").first().click();
    await sources.locator("table").waitFor();
    await expectWholeOnPaper(page, "cash-flow");
    expectNoProblems();
  });

  it("the tax page prints from its own Print button and keeps every column of its tables", async () => {
    const { page, expectNoProblems } = await asWebKitPrints(await app().open("/tax"));
    await page.getByRole("heading", { name: "Tax planner", level: 1 }).waitFor();
    await page.getByRole("heading", { name: "Income from house property" }).waitFor();
    await page.waitForLoadState("networkidle");
    await page.evaluate(() => {
      window.print = () => document.documentElement.setAttribute("data-print-asked", "");
    });
    await page.getByRole("button", { name: "Print", exact: true }).click();
    await page.locator("html[data-print-asked]").waitFor({ state: "attached" });
    await expectWholeOnPaper(page, "tax-page");
    expectNoProblems();
  });

  it("the emergency sheet keeps every column of its account tables, each part of a table with its heading", async () => {
    const { page, expectNoProblems } = await asWebKitPrints(await app().open("/vault?tab=emergency"));
    await page.getByRole("heading", { name: "Documents vault", level: 1 }).waitFor();
    const print = page.getByRole("button", { name: "Print or save as PDF" });
    await expect.poll(() => print.isEnabled()).toBe(true);
    await print.click();
    const preview = page.getByRole("dialog", { name: "Emergency sheet, print preview" });
    await preview.getByText("Every account").waitFor();
    // The print dialog a Linux desktop shows names its PDF choice so.
    expect(await preview.innerText()).toContain("choose Print to File in the print dialog");
    const printed = await expectWholeOnPaper(page, "emergency-sheet");
    expect(printed.text).toContain("Nominee");
    expectNoProblems();
  });
});
