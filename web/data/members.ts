import type { JsonObject } from "./json";
import { deleteRecord, editRecord } from "./recordEdit";
import { saveById } from "./saveById";
import { dbQuery, type SqlValue } from "./sql";

export type Residency = "resident" | "nri" | "oci";

export type Member = {
  id: number;
  name: string;
  relation: string | null;
  dob: string | null;
  pan: string | null;
  color: string | null;
  sort: number;
  created_at: string;
  residency: Residency;
  tax_slab: number | null;
};

export type MemberInput = {
  id?: number | null;
  name: string;
  relation?: string | null;
  dob?: string | null;
  pan?: string | null;
  color?: string | null;
  residency?: Residency | null;
  tax_slab?: number | null;
};

export function listMembers(): Promise<Member[]> {
  return dbQuery<Member>("SELECT * FROM members ORDER BY sort, id");
}

function memberColumns(member: MemberInput): JsonObject {
  return {
    name: member.name,
    relation: member.relation ?? null,
    dob: member.dob ?? null,
    pan: member.pan ?? null,
    color: member.color ?? null,
    residency: member.residency ?? "resident",
    tax_slab: member.tax_slab ?? null,
  };
}

/** Adds a member at the end of the display order, or writes a stored one whole. Gives the member's id. */
export function saveMember(member: MemberInput): Promise<number> {
  const values = Object.values(memberColumns(member)) as SqlValue[];
  return saveById(
    member.id,
    {
      sql: "UPDATE members SET name=?, relation=?, dob=?, pan=?, color=?, residency=?, tax_slab=? WHERE id=?",
      params: [...values, member.id ?? null],
    },
    {
      sql:
        "INSERT INTO members(name, relation, dob, pan, color, residency, tax_slab, sort) " +
        "VALUES (?,?,?,?,?,?,?, (SELECT coalesce(max(sort),0)+1 FROM members))",
      params: values,
    },
  );
}

/** Saves an edit of the member `opened` as read: what changed from `before` to `after`, onto the member as stored now. */
export function editMember(opened: Member, before: MemberInput, after: MemberInput): Promise<void> {
  return editRecord("members", opened, memberColumns(before), memberColumns(after));
}

/** The schema's cascades remove the member's rows; their documents stay, held by the family. */
export function deleteMember(id: number): Promise<void> {
  return deleteRecord("members", id);
}
