import { Spinner } from "./Spinner";

export function Loading({ label = "Loading…" }: { label?: string }) {
  return (
    <div role="status" className="flex items-center justify-center gap-2 py-8 text-[13px] text-muted">
      <Spinner size={16} />
      <span>{label}</span>
    </div>
  );
}
