import { saveById } from "./saveById";
import { dbExecute, dbQuery } from "./sql";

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

/** The schema's cascades remove the member's rows; their documents stay, held by the family. */
export async function deleteMember(id: number): Promise<void> {
  await dbExecute("DELETE FROM members WHERE id=?", [id]);
}
