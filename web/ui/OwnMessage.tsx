/** The refusal of a control that has no Field around it, on a line right below the control. */
export function OwnMessage({ id, message }: { id: string; message: string | null }) {
  if (!message) return null;
  return (
    <p id={id} role="alert" className="mt-1 text-[12px] text-loss">
      {message}
    </p>
  );
}
