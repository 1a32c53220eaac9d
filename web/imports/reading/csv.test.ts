import { expect, test } from "vitest";
import { parseCsv } from "./csv";

test.each([
  { label: "quoted comma, break and doubled quote", text: '"a,b\nc ""d"""', rows: [['a,b\nc "d"']] },
  { label: "CRLF between rows", text: "a,b\r\nc", rows: [["a", "b"], ["c"]] },
  { label: "a lone CR ends a row too", text: "a\rb\n", rows: [["a"], ["b"]] },
  { label: "blank lines", text: "a\n\nb\n", rows: [["a"], [""], ["b"]] },
  { label: "cells are trimmed", text: " a , b \n", rows: [["a", "b"]] },
  { label: "quote in the middle of a cell", text: 'x"y,z"w,v', rows: [["xy,zw", "v"]] },
  { label: "trailing comma keeps an empty cell", text: "a,\n", rows: [["a", ""]] },
  { label: "an unclosed quote runs to the end", text: 'a,"b\nc', rows: [["a", "b\nc"]] },
  { label: "empty quoted cell at the end", text: 'a,""', rows: [["a", ""]] },
  { label: "nothing", text: "", rows: [] },
])("$label", ({ text, rows }) => {
  expect(parseCsv(text)).toEqual(rows);
});
