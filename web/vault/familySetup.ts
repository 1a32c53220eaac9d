// What the first run's family step writes.
import { settingStatement, type Stmt } from "../data";
import { memberColour } from "./memberChoices";

export type PersonRow = { name: string; relation: string };

const SAMPLE_FAMILY_NAME = "Sharma Family";

/** The names trimmed and the rows without a name dropped. */
export function cleanPeople(rows: PersonRow[]): PersonRow[] {
  return rows.map((row) => ({ ...row, name: row.name.trim() })).filter((row) => row.name !== "");
}

function surnameFamily(name: string): string {
  const words = name.trim().split(/\s+/);
  return `${words[words.length - 1]} Family`;
}

/** The family name's placeholder: from the first person's name, or a sample while none is typed. */
export function familyNamePlaceholder(firstName: string): string {
  return firstName.trim() ? surnameFamily(firstName) : SAMPLE_FAMILY_NAME;
}

export type FamilySetup = { error: string } | { statements: Stmt[] };

/**
 * Everything the step writes, as one batch so that a failure leaves nothing
 * half written and a second press cannot add the members twice.
 */
export function familySetup(familyName: string, rows: PersonRow[]): FamilySetup {
  const people = cleanPeople(rows);
  if (rows.length === 0 || rows[0].name.trim() === "") return { error: "Start with your own name" };
  const name = familyName.trim() || surnameFamily(people[0].name);
  return {
    statements: [
      settingStatement("family_name", name),
      ...people.map((person, index) => ({
        sql: "INSERT INTO members(name, relation, color, sort) VALUES (?,?,?,?)",
        params: [person.name, person.relation, memberColour(index), index],
      })),
      settingStatement("autolock_minutes", "10"),
    ],
  };
}
