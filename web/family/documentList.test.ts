import { describe, expect, test } from "vitest";
import { document, member } from "../finance/portfolio/testing/portfolioData";
import { categoryCounts, documentSizeText, documentsIn, documentTiles, expiryLabel, titleFromFileName } from "./documentList";
import { documentDialogTitle, documentFormForStored, documentFormOf, documentInputOf } from "./documentForm";

const today = "2025-06-15";
const members = [member(1, { name: "Asha" }), member(2, { name: "Ravi" }), member(3, { name: "Meera" })];

describe("document tiles", () => {
  test("an expired paper counts as expiring, the earliest named; sizes in megabytes of 1,048,576 bytes", () => {
    const rows = [
      document("Passport", { category: "Identity", member_id: 1, expiry_date: "2024-03-01", size: 1_500_000 }),
      document("Car policy", { category: "Insurance", member_id: 1, expiry_date: "2025-09-13", size: null }),
      document("Licence", { category: "Identity", member_id: 2, expiry_date: "2025-09-14", size: 250_000 }),
      document("Will", { category: "Wills & nominations", expiry_date: null }),
    ];
    expect(documentTiles(rows, members, today)).toEqual({
      count: 4,
      sizeText: "1.7 MB, encrypted on this device",
      expiring: 2,
      expiringText: "Passport · 1 Mar 2024",
      membersCovered: "2 of 3",
      essentialsMissing: 1,
      essentialsText: "Property",
    });
  });

  test("one file reads one size on the tile and in its row", () => {
    const rows = [document("Deed", { category: "Property", size: 2_500_000 })];
    expect(documentTiles(rows, members, today).sizeText).toBe("2.4 MB, encrypted on this device");
    expect(documentSizeText(2_500_000)).toBe("2.4 MB");
  });

  test("an empty vault misses all four essentials and expires nothing", () => {
    expect(documentTiles([], members, today)).toMatchObject({
      sizeText: "0.0 MB, encrypted on this device",
      expiring: 0,
      expiringText: "nothing expiring",
      membersCovered: "0 of 3",
      essentialsMissing: 4,
      essentialsText: "Identity, Insurance, Property, Wills & nominations",
    });
  });

  test("all essentials present", () => {
    const rows = ["Identity", "Insurance", "Property", "Wills & nominations"].map((category) => document(category, { category }));
    expect(documentTiles(rows, members, today)).toMatchObject({ essentialsMissing: 0, essentialsText: "ID, insurance, property, will" });
  });
});

describe("document list", () => {
  const rows = [document("Aadhaar", { category: "Identity" }), document("PAN", { category: "Identity" }), document("ITR", { category: "Tax" })];

  test("counts per category after All, and the filter", () => {
    const counts = categoryCounts(rows);
    expect(counts[0]).toEqual({ category: "All", count: 3 });
    expect(counts.find((c) => c.category === "Identity")?.count).toBe(2);
    expect(counts.find((c) => c.category === "Medical")?.count).toBe(0);
    expect(counts).toHaveLength(12);
    expect(documentsIn(rows, "All")).toHaveLength(3);
    expect(documentsIn(rows, "Tax").map((row) => row.title)).toEqual(["ITR"]);
  });

  test.each([
    { expiry: "2024-06-14", label: { text: "expired 14 Jun 2024", expired: true } },
    { expiry: "2025-06-14", label: { text: "expired 14 Jun 2025", expired: true } },
    { expiry: "2025-06-15", label: { text: "15 Jun 2025", expired: false } },
    { expiry: null, label: null },
  ])("expiry $expiry", ({ expiry, label }) => {
    expect(expiryLabel(expiry, today)).toEqual(label);
  });

  test.each([
    { size: 1_000_001, text: "1.0 MB" },
    { size: 1_000_000, text: "0.95 MB" },
    { size: 5_242_880, text: "5.0 MB" },
    { size: 52_429, text: "0.05 MB" },
    { size: 0, text: "0.00 MB" },
    { size: null, text: null },
  ])("size $size reads $text", ({ size, text }) => {
    expect(documentSizeText(size)).toBe(text);
  });

  test.each([
    { file: "Deed.final.pdf", title: "Deed.final" },
    { file: "scan.PDF", title: "scan" },
    { file: "README", title: "README" },
    { file: ".bashrc", title: ".bashrc" },
  ])("$file is titled $title", ({ file, title }) => {
    expect(titleFromFileName(file)).toBe(title);
  });
});

describe("document dialog", () => {
  const stored = { blob_id: "b1", file_name: "Deed.final.pdf", size: 4200, mime: "application/pdf" };

  test.each([
    { selected: "All", category: "Other" },
    { selected: "Property", category: "Property" },
  ])("a file stored under $selected is filed under $category", ({ selected, category }) => {
    const form = documentFormForStored(stored, selected);
    expect(form).toMatchObject({ id: null, title: "Deed.final", category, memberId: "", blobId: "b1" });
    expect(documentDialogTitle(form)).toBe("Add document");
  });

  test("an edited row keeps its file, trims its title and maps the member back", () => {
    const row = document("Passport", { id: 9, member_id: 2, category: "Identity", expiry_date: "2030-01-01" });
    const form = { ...documentFormOf(row), title: "  Passport (Ravi) ", memberId: "", expiry: "" };
    expect(documentDialogTitle(documentFormOf(row))).toBe("Edit Passport");
    expect(documentInputOf(form)).toMatchObject({ id: 9, title: "Passport (Ravi)", member_id: null, expiry_date: null, blob_id: row.blob_id });
    expect(documentInputOf({ ...form, memberId: "2" }).member_id).toBe(2);
  });

  test("an untitled stored row is edited as 'document'", () => {
    const form = { ...documentFormOf(document("x", { id: 3 })), title: "  " };
    expect(documentDialogTitle(form)).toBe("Edit document");
  });
});
