/** Why the form's last submit failed, at its foot. */
export function FormFailure({ failure }: { failure: string | null }) {
  if (!failure) return null;
  return (
    <p role="alert" className="col-span-full mt-1 text-[12.5px] text-loss">
      {failure}
    </p>
  );
}
