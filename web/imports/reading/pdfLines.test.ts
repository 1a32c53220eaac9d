import { expect, test } from "vitest";
import { linesFromTextItems } from "./pdfLines";

const at = (str: string, x: number, y: number) => ({ str, transform: [1, 0, 0, 1, x, y] });

test.each([
  { label: "3 units apart (keys 40 and 41): one line, by x", items: [at("b", 20, 100), at("a", 10, 103)], lines: ["a b"] },
  { label: "5 units apart: two lines, top first", items: [at("low", 10, 100), at("high", 10, 105)], lines: ["high", "low"] },
  {
    label: "key 41 after key 42 joins key 42's line, and so does key 43",
    items: [at("first", 10, 105), at("below", 30, 102.5), at("above", 50, 107.5)],
    lines: ["first below above"],
  },
  {
    label: "a line gathers only one key either side of its first item",
    items: [at("a", 10, 100), at("b", 10, 95)],
    lines: ["a", "b"],
  },
  { label: "white-space items give nothing", items: [at("   ", 10, 100), at("", 10, 200), at("x", 10, 300)], lines: ["x"] },
  { label: "texts trimmed, runs of spaces collapsed", items: [at("  Total   Value ", 10, 50), at(" 1,234.50", 90, 50)], lines: ["Total Value 1,234.50"] },
  { label: "halves round upward: 101.25 is key 41, with 102.5", items: [at("a", 10, 101.25), at("b", 20, 102.5)], lines: ["a b"] },
  { label: "nothing", items: [], lines: [] },
])("$label", ({ items, lines }) => {
  expect(linesFromTextItems(items)).toEqual(lines);
});
