/** A member select's options: each member by id, then "Joint (whole family)" as the empty value. */
export function MemberOptions({ members }: { members: readonly { id: number; name: string }[] }) {
  return (
    <>
      {members.map((member) => (
        <option key={member.id} value={String(member.id)}>
          {member.name}
        </option>
      ))}
      <option value="">Joint (whole family)</option>
    </>
  );
}
