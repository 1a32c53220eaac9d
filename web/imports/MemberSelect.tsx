import type { Member } from "../data";
import { Field, Select } from "../ui";

/** The member an import is written for. */
export function MemberSelect({
  label,
  members,
  memberId,
  onChange,
}: {
  label: string;
  members: readonly Member[];
  memberId: number | null;
  onChange: (memberId: number | null) => void;
}) {
  return (
    <Field label={label}>
      <Select value={memberId ?? ""} onChange={(event) => onChange(event.target.value ? Number(event.target.value) : null)}>
        {memberId == null && <option value="">Choose a member</option>}
        {members.map((member) => (
          <option key={member.id} value={member.id}>
            {member.name}
          </option>
        ))}
      </Select>
    </Field>
  );
}
