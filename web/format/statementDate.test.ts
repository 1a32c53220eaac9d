import { expect, test } from "vitest";
import { parseDayFirstDate } from "./statementDate";

test.each<[string | null, string | null]>([
  ["05-Jan-2024", "2024-01-05"],
  ["5 JAN 2024", "2024-01-05"],
  ["5/jan/2024", "2024-01-05"],
  ["  29-Feb-2024 ", "2024-02-29"],
  ["29-Feb-2023", null],
  ["05-Jnx-2024", null],
  ["05-January-2024", null],
  ["05-Jan-24", null],
  ["05/01/2024", "2024-01-05"],
  ["5-1-2024", "2024-01-05"],
  ["31/04/2024", null],
  ["05 01 2024", null],
  ["2024-01-05", null],
  ["", null],
  [null, null],
])("%j is %s", (text, iso) => {
  expect(parseDayFirstDate(text)).toBe(iso);
});
