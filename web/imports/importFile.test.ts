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

describe("ACCEPTED_FILES", () => {
  const accepted = ACCEPTED_FILES.split(",");
  test.each([
    [".pdf", "application/pdf"],
    [".csv", "text/csv"],
    [".xls", "application/vnd.ms-excel"],
    [".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"],
    [".xlsb", "application/vnd.ms-excel.sheet.binary.macroEnabled.12"],
    [".ods", "application/vnd.oasis.opendocument.spreadsheet"],
  ])("names %s by its extension and by its type %s", (extension, type) => {
    expect(accepted).toContain(extension);
    expect(accepted).toContain(type);
  });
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
