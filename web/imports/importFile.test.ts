import { describe, expect, test } from "vitest";
import { ACCEPTED_FILES, casMemberFor, fileExtension } from "./importFile";

test.each([
  ["Statement.XLSX", "xlsx"],
  ["cas.2024.pdf", "pdf"],
  ["statement", ""],
  ["fd.csv", "csv"],
])("fileExtension(%s) = %s", (name, extension) => {
  expect(fileExtension(name)).toBe(extension);
});

test("the picker offers PDFs, CSVs and the four spreadsheet formats the native reader knows", () => {
  expect(ACCEPTED_FILES.split(",").sort()).toEqual([".csv", ".ods", ".pdf", ".xls", ".xlsb", ".xlsx", "application/pdf"]);
});

describe("casMemberFor", () => {
  const members = [
    { id: 1, name: "Ravi Rao", pan: null },
    { id: 2, name: "Asha Rao", pan: "ABCDE1234F" },
    { id: 3, name: "Meera Rao", pan: "ZZZZZ9999Z" },
  ];
  test.each([
    { name: "the PAN wins over the name", investor: { name: "Meera Rao", pan: "ABCDE1234F", email: null }, id: 2 },
    { name: "the name ignoring case", investor: { name: "MEERA RAO", pan: "QQQQQ1111Q", email: null }, id: 3 },
    { name: "else the first member", investor: { name: "Kiran", pan: null, email: null }, id: 1 },
  ])("$name", ({ investor, id }) => {
    expect(casMemberFor(members, investor)).toBe(id);
  });
  test("no members", () => {
    expect(casMemberFor([], { name: "Asha", pan: null, email: null })).toBeNull();
  });
});
