import { saveById } from "./saveById";
import { dbBatch, dbQuery, type Stmt } from "./sql";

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

/** A new member goes to the end of the display order. Gives the member's id. */
export function saveMember(member: MemberInput): Promise<number> {
  const values = [
    member.name,
    member.relation ?? null,
    member.dob ?? null,
    member.pan ?? null,
    member.color ?? null,
    member.residency ?? "resident",
    member.tax_slab ?? null,
  ];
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

/** The schema's cascades remove the member's rows; their documents stay, held by the family. */
export async function deleteMember(id: number): Promise<void> {
  await dbBatch([...memberTraces(id), { sql: "DELETE FROM members WHERE id=?", params: [id] }]);
}
