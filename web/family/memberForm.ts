// What the member dialog edits, checks and saves.
import type { Member, MemberInput, Residency } from "../data";
import { memberColour } from "../vault/memberChoices";
import { slabChoice, slabFraction } from "./taxSlab";

/** The dialog's fields as the controls hold them; `taxSlab` is the percent choice ("" for none). */
export type MemberForm = {
  id: number | null;
  name: string;
  relation: string;
  dob: string;
  pan: string;
  residency: Residency;
  taxSlab: string;
  color: string;
};

/** The sentence that refuses a blank name. */
export const NAME_REQUIRED = "Enter their name";

export function newMemberForm(memberCount: number): MemberForm {
  return { id: null, name: "", relation: "Spouse", dob: "", pan: "", residency: "resident", taxSlab: "", color: memberColour(memberCount) };
}

export function memberFormOf(member: Member): MemberForm {
  return {
    id: member.id,
    name: member.name,
    relation: member.relation || "Other",
    dob: member.dob ?? "",
    pan: member.pan ?? "",
    residency: member.residency || "resident",
    taxSlab: slabChoice(member.tax_slab),
    color: member.color ?? memberColour(0),
  };
}

/** The record `saveMember` writes: blanks become NULL, the slab a fraction. */
export function memberInputOf(form: MemberForm): MemberInput {
  return {
    id: form.id,
    name: form.name.trim(),
    relation: form.relation,
    dob: form.dob || null,
    pan: form.pan || null,
    color: form.color,
    residency: form.residency,
    tax_slab: slabFraction(form.taxSlab),
  };
}
