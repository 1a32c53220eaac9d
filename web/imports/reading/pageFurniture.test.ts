import { expect, test } from "vitest";
import { withoutPageFurniture } from "./pageFurniture";
import { linesOfPages } from "./statementLines";

const heading = ["NSDL Consolidated Account Statement", "Statement for the period from 01-Oct-2024 to 31-Oct-2024"];
const row = (n: number) => `INE002A0101${n} RELIANCE ${n}.000 1.00 10.00`;

test.each([
  {
    label: "page numbers, with or without their count",
    pages: [["a", row(1), "Page 1 of 2"], ["b", row(2), "Page 2/2", "Page 3"]],
    kept: ["a", row(1), "b", row(2)],
  },
  {
    label: "a heading at the top of every page, the last one too",
    pages: [[...heading, row(1)], [...heading, row(2)], [...heading, row(3)]],
    kept: [row(1), row(2), row(3)],
  },
  {
    label: "a running line atop every page but the first, with no page number",
    pages: [["NPS Transaction Statement", row(1)], ["Tier I Account PRAN 110045678912", row(2)], ["Tier I Account PRAN 110045678912", row(3)]],
    kept: ["NPS Transaction Statement", row(1), row(2), row(3)],
  },
  {
    label: "a footer at the bottom of every page",
    pages: [[row(1), "This is a computer generated statement.", "CDSL Page 1 of 2"], [row(2), "This is a computer generated statement.", "CDSL Page 2 of 2"]],
    kept: [row(1), row(2)],
  },
  {
    label: "the first page's heading come back joined into one running line",
    pages: [["Consolidated Account Statement", "01-Apr-2023 To 31-Mar-2024", row(1)], ["Consolidated Account Statement (CAMS + KFintech) 01-Apr-2023 To 31-Mar-2024", row(2)]],
    kept: ["Consolidated Account Statement", "01-Apr-2023 To 31-Mar-2024", row(1), row(2)],
  },
])("drops $label", ({ pages, kept }) => {
  expect(withoutPageFurniture(linesOfPages(pages))).toEqual(kept);
});

test.each([
  { label: "a line printed on two pages away from their edges", pages: [["a", "b", "c", "d", "e", "f", "GROWTH", "g", "h", "i", "j"], ["k", "l", "m", "n", "o", "p", "GROWTH", "q", "r", "s", "t"]] },
  { label: "rows alike at the pages' edges", pages: [["05-May-2023 By Contribution 10,000.00", "x"], ["05-May-2023 By Contribution 10,000.00", "y"]] },
  { label: "a line of the reader's own at every page's top", pages: [["Mutual Fund Units held (F)", row(1)], ["Mutual Fund Units held (F)", row(2)]], keep: (line: string) => line.startsWith("Mutual Fund") },
  { label: "lines not read as pages, but for their page numbers", pages: [[...heading, row(1), ...heading, row(2)]] },
])("keeps $label", ({ pages, keep }) => {
  expect(withoutPageFurniture(linesOfPages(pages), keep)).toEqual(pages.flat());
});
