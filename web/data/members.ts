import type { JsonObject } from "./json";
import { editRecord, expectOneRow } from "./recordEdit";
import { saveById } from "./saveById";
import { dbBatch, dbQuery, type SqlValue, type Stmt } from "./sql";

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

// Snapshots and the tax page's amounts (setting `tax_entries`, keyed
// "<member id>:<year>") name a member without a foreign key, so no cascade
// reaches them. Ids are never given out again, yet a member's history and
// deductions go with the member.
const memberTraces = (id: number): Stmt[] => [
  { sql: "DELETE FROM snapshots WHERE member_id=? AND member_id <> 0", params: [id] },
  {
    sql:
      "UPDATE settings SET value = (SELECT json_group_object(entry.key, " +
      "CASE WHEN entry.type IN ('object','array') THEN json(entry.value) ELSE entry.value END) " +
      "FROM json_each(settings.value) AS entry WHERE entry.key NOT LIKE ?) " +
      "WHERE key='tax_entries' AND CASE WHEN json_valid(value) THEN json_type(value) END = 'object' " +
      "AND EXISTS (SELECT 1 FROM json_each(settings.value) WHERE key LIKE ?)",
    params: [`${id}:%`, `${id}:%`],
  },
];

/**
 * The schema's cascades remove the member's rows; their documents stay, held
 * by the family. Refused with the changed-elsewhere sentence when the member
 * is already gone.
 */
export async function deleteMember(id: number): Promise<void> {
  const results = await dbBatch([...memberTraces(id), { sql: "DELETE FROM members WHERE id=?", params: [id] }]);
  expectOneRow(results[results.length - 1]);
}
