import { afterEach, describe, expect, test, vi } from "vitest";
import { DATE_FORMATS, type DateFormat, getDateFormat, setDateFormat, subscribeDateFormat } from "./dateFormatStore";
import { formatTypedDate, parseTypedDate } from "./typedDate";

afterEach(() => setDateFormat("dd/mm/yyyy"));

describe("the typed-date format store", () => {
  test("starts as dd/mm/yyyy and lists the four formats", () => {
    expect(getDateFormat()).toBe("dd/mm/yyyy");
    expect(DATE_FORMATS.map((f) => [f.value, f.label])).toEqual([
      ["dd/mm/yyyy", "DD/MM/YYYY"],
      ["dd-mmm-yyyy", "DD-Mon-YYYY"],
      ["yyyy-mm-dd", "YYYY-MM-DD"],
      ["mm/dd/yyyy", "MM/DD/YYYY"],
    ]);
  });

  test("tells subscribers of a change only, and ignores unknown values", () => {
    const listener = vi.fn();
    const unsubscribe = subscribeDateFormat(listener);
    setDateFormat("mm/dd/yyyy");
    setDateFormat("mm/dd/yyyy");
    setDateFormat("dd.mm.yy");
    setDateFormat(null);
    expect(getDateFormat()).toBe("mm/dd/yyyy");
    expect(listener).toHaveBeenCalledTimes(1);
    unsubscribe();
    setDateFormat("yyyy-mm-dd");
    expect(listener).toHaveBeenCalledTimes(1);
    expect(getDateFormat()).toBe("yyyy-mm-dd");
  });

  test("the current format is the default of the typed-date functions", () => {
    setDateFormat("mm/dd/yyyy");
    expect(formatTypedDate("2024-01-05")).toBe("01/05/2024");
    expect(parseTypedDate("5/1/24")).toBe("2024-05-01");
  });
});

describe("formatTypedDate", () => {
  test.each<[string | null, DateFormat, string]>([
    ["2024-01-05", "dd/mm/yyyy", "05/01/2024"],
    ["2024-01-05", "mm/dd/yyyy", "01/05/2024"],
    ["2024-01-05", "yyyy-mm-dd", "2024-01-05"],
    ["2024-01-05", "dd-mmm-yyyy", "05-Jan-2024"],
    ["2024-12-25T10:00:00Z", "dd-mmm-yyyy", "25-Dec-2024"],
    ["2024-13-05", "dd-mmm-yyyy", ""],
    ["2024-1-5", "dd/mm/yyyy", ""],
    ["", "dd/mm/yyyy", ""],
    [null, "dd/mm/yyyy", ""],
  ])("%s in %s is %s", (iso, format, text) => {
    expect(formatTypedDate(iso, format)).toBe(text);
  });
});

describe("parseTypedDate", () => {
  test.each<[string, DateFormat, string | null]>([
    ["5/1/24", "dd/mm/yyyy", "2024-01-05"],
    ["5/1/24", "mm/dd/yyyy", "2024-05-01"],
    ["5/1/24", "yyyy-mm-dd", "2024-01-05"],
    ["5/1/24", "dd-mmm-yyyy", "2024-01-05"],
    ["31/02/2024", "dd/mm/yyyy", null],
    ["29.02.2024", "dd/mm/yyyy", "2024-02-29"],
    ["5 1 2024", "dd/mm/yyyy", "2024-01-05"],
    ["5 Jan 51", "dd/mm/yyyy", "1951-01-05"],
    ["5 Jan 50", "dd/mm/yyyy", "2050-01-05"],
    ["5/1/00", "dd/mm/yyyy", "2000-01-05"],
    ["5 Jan, 2024", "dd/mm/yyyy", "2024-01-05"],
    ["05-january-24", "mm/dd/yyyy", "2024-01-05"],
    ["5  SEPTEMBER  2024", "dd/mm/yyyy", "2024-09-05"],
    ["5-Sept-2024", "dd/mm/yyyy", "2024-09-05"],
    ["5 Foo 2024", "dd/mm/yyyy", null],
    ["5 Janu 2024", "dd/mm/yyyy", "2024-01-05"],
    ["5 Ja 2024", "dd/mm/yyyy", null],
    ["2024-1-5", "mm/dd/yyyy", "2024-01-05"],
    ["2024/12/31", "dd/mm/yyyy", "2024-12-31"],
    ["2024.02.30", "dd/mm/yyyy", null],
    ["05012024", "dd/mm/yyyy", "2024-01-05"],
    ["05012024", "mm/dd/yyyy", "2024-05-01"],
    ["31121899", "dd/mm/yyyy", null],
    ["1/1/1899", "dd/mm/yyyy", null],
    ["1 Jan 2201", "dd/mm/yyyy", null],
    ["  05/01/2024  ", "dd/mm/yyyy", "2024-01-05"],
    ["5/1/2024/1", "dd/mm/yyyy", null],
    ["5//1/2024", "dd/mm/yyyy", null],
    ["0501202", "dd/mm/yyyy", null],
    ["", "dd/mm/yyyy", null],
    ["tomorrow", "dd/mm/yyyy", null],
  ])("%j under %s is %s", (text, format, iso) => {
    expect(parseTypedDate(text, format)).toBe(iso);
  });
});
