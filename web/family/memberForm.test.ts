import { describe, expect, test } from "vitest";
import { member } from "../finance/portfolio/testing/portfolioData";
import { MEMBER_COLOURS } from "../vault/memberChoices";
import { type MemberForm, memberFormOf, memberInputOf, newMemberForm } from "./memberForm";
import { slabChoice, slabFraction, TAX_SLAB_OPTIONS } from "./taxSlab";

const form = (fields: Partial<MemberForm>): MemberForm => ({ ...newMemberForm(0), name: "Asha Rao", ...fields });

describe("member dialog", () => {
  test("a new member is a spouse with the next colour, the seventh with the first again", () => {
    expect(newMemberForm(2)).toMatchObject({ relation: "Spouse", residency: "resident", color: MEMBER_COLOURS[2] });
    expect(newMemberForm(6).color).toBe(MEMBER_COLOURS[0]);
  });

  test("an edited member without relation or residency shows Other and resident", () => {
    const shown = memberFormOf(member(3, { relation: null, residency: "" as never, tax_slab: 0.3, pan: "ABCDE1234F" }));
    expect(shown).toMatchObject({ id: 3, relation: "Other", residency: "resident", taxSlab: "30", pan: "ABCDE1234F" });
  });

  test("blanks are saved as NULL, the name trimmed and the slab as a fraction", () => {
    expect(memberInputOf(form({ id: 4, name: "  Asha Rao ", dob: "", pan: "", taxSlab: "15" }))).toEqual({
      id: 4,
      name: "Asha Rao",
      relation: "Spouse",
      dob: null,
      pan: null,
      color: MEMBER_COLOURS[0],
      residency: "resident",
      tax_slab: 0.15,
    });
  });
});

describe("tax slab", () => {
  test.each(TAX_SLAB_OPTIONS.map((option) => option.value))("choice %j goes to a fraction and back", (choice) => {
    expect(slabChoice(slabFraction(choice))).toBe(choice);
  });

  test.each([
    { choice: "", fraction: null },
    { choice: "0", fraction: 0 },
    { choice: "5", fraction: 0.05 },
    { choice: "30", fraction: 0.3 },
  ])("choice $choice is stored as $fraction", ({ choice, fraction }) => {
    expect(slabFraction(choice)).toBe(fraction);
  });

  test("a stored rate that is no slab shows as not set", () => {
    expect(slabChoice(0.12)).toBe("");
  });
});
