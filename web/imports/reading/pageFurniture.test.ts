import { expect, test } from "vitest";
import { withoutPageFurniture } from "./pageFurniture";

const top = ["NSDL Consolidated Account Statement", "Statement for the period from 01-Oct-2024 to 31-Oct-2024", "ASHA RAO"];
const head = [...top, "a", "b", "c", "d", "e"];

test.each([
  { label: "page numbers", lines: [...head, "row one", "Page 1 of 2", "row two", "Page 2/2"], kept: [...head, "row one", "row two"] },
  { label: "the first page's top lines printed again", lines: [...head, "GROWTH", ...top.slice(0, 2), "x"], kept: [...head, "GROWTH", "x"] },
  {
    label: "a footer beside every page number",
    lines: [...head, "row", "This is a computer generated statement.", "CDSL Page 1 of 2", "row", "This is a computer generated statement.", "CDSL Page 2 of 2"],
    kept: [...head, "row", "row"],
  },
  { label: "a line printed twice away from page numbers", lines: [...head, "GROWTH", "x", "y", "z", "GROWTH"], kept: [...head, "GROWTH", "x", "y", "z", "GROWTH"] },
  { label: "a line printed once beside a page number", lines: [...head, "row", "Notes follow", "Page 1 of 2"], kept: [...head, "row", "Notes follow"] },
  {
    label: "rows alike beside page numbers",
    lines: [...head, "05-May-2023 By Contribution 10,000.00", "Page 1 of 2", "05-May-2023 By Contribution 10,000.00", "Page 2 of 2"],
    kept: [...head, "05-May-2023 By Contribution 10,000.00", "05-May-2023 By Contribution 10,000.00"],
  },
  { label: "a row among the top lines printed again", lines: ["INE002A01018 RELIANCE 10.000 1.00 10.00", ...head, "INE002A01018 RELIANCE 10.000 1.00 10.00"], kept: ["INE002A01018 RELIANCE 10.000 1.00 10.00", ...head, "INE002A01018 RELIANCE 10.000 1.00 10.00"] },
])("drops $label", ({ lines, kept }) => {
  expect(withoutPageFurniture(lines)).toEqual(kept);
});
