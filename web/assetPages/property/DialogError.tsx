/** The one message a dialog's check or failed write leaves, in the loss colour. */
export function DialogError({ error }: { error: string | null }) {
  return error ? <p className="col-span-full text-[12.5px] text-loss">{error}</p> : null;
}
