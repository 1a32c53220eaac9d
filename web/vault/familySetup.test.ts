import { describe, expect, it } from "vitest";
import { cleanPeople, familyNamePlaceholder, familySetup, type PersonRow } from "./familySetup";

const upsert = "INSERT INTO settings(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
const insert = "INSERT INTO members(name, relation, color, sort) VALUES (?,?,?,?)";

describe("familySetup", () => {
  it("names the family after the first person, skips blank rows and writes autolock in one batch", () => {
    const rows: PersonRow[] = [
      { name: " Asha Rao ", relation: "Self" },
      { name: "   ", relation: "Spouse" },
    ];
    expect(familySetup("  ", rows)).toEqual({
      statements: [
        { sql: upsert, params: ["family_name", "Rao Family"] },
        { sql: insert, params: ["Asha Rao", "Self", "#102A23", 0] },
        { sql: upsert, params: ["autolock_minutes", "10"] },
      ],
    });
  });

  it("keeps a typed family name and hands out colours by position in the cleaned list", () => {
    const rows: PersonRow[] = ["Asha Rao", "", "Vikram Rao", "Meera", "Kabir", "Dev", "Tara", "Ira"].map((name, i) => ({
      name,
      relation: i === 0 ? "Self" : "Son",
    }));
    const setup = familySetup(" The Raos ", rows);
    if (!("statements" in setup)) throw new Error(setup.error);
    const [family, ...rest] = setup.statements;
    expect(family.params).toEqual(["family_name", "The Raos"]);
    expect(rest.slice(0, -1).map((stmt) => stmt.params)).toEqual([
      ["Asha Rao", "Self", "#102A23", 0],
      ["Vikram Rao", "Son", "#087F5B", 1],
      ["Meera", "Son", "#3B6FC4", 2],
      ["Kabir", "Son", "#8064B5", 3],
      ["Dev", "Son", "#B78122", 4],
      ["Tara", "Son", "#64748B", 5],
      ["Ira", "Son", "#102A23", 6],
    ]);
  });

  it.each<[string, PersonRow[]]>([
    ["nobody named", [{ name: " ", relation: "Self" }]],
    ["no rows", []],
    ["the first row blank while others are named", [{ name: "", relation: "Self" }, { name: "Vikram", relation: "Spouse" }]],
  ])("asks for your own name first: %s", (_, rows) => {
    expect(familySetup("Rao Family", rows)).toEqual({ error: "Start with your own name" });
  });
});

describe("familyNamePlaceholder and cleanPeople", () => {
  it.each<[string, string]>([
    ["Asha Rao", "Rao Family"],
    ["  Asha   Devi  Rao ", "Rao Family"],
    ["Asha", "Asha Family"],
    ["", "Sharma Family"],
    ["   ", "Sharma Family"],
  ])("%j gives %j", (name, placeholder) => {
    expect(familyNamePlaceholder(name)).toBe(placeholder);
  });

  it("trims names and drops the blank rows, keeping relations", () => {
    expect(
      cleanPeople([
        { name: " Asha ", relation: "Self" },
        { name: "", relation: "Spouse" },
        { name: "Kabir", relation: "Son" },
      ]),
    ).toEqual([
      { name: "Asha", relation: "Self" },
      { name: "Kabir", relation: "Son" },
    ]);
  });
});
