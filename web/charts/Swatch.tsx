/** The small colour square beside a legend entry. */
export function Swatch({ color }: { color: string }) {
  return <span aria-hidden="true" className="inline-block size-2.5 shrink-0 rounded-[3px] ring-1 ring-ink/25 ring-inset" style={{ background: color }} />;
}
