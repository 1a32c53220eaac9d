// The frame every preview and result of the import page shares.
import { CircleAlert, CircleCheck, FileText, Info } from "lucide-react";
import type { ReactNode } from "react";
import { Badge, Button, Card } from "../ui";

export function PreviewCard({ fileName, badge, children }: { fileName: string; badge: ReactNode; children: ReactNode }) {
  return (
    <Card
      title={
        <span className="flex min-w-0 items-center gap-2">
          <FileText size={16} aria-hidden className="shrink-0 text-muted" />
          <span className="truncate">{fileName}</span>
        </span>
      }
      right={<Badge>{badge}</Badge>}
    >
      <div className="flex flex-col gap-4 p-4">{children}</div>
    </Card>
  );
}

export function Fact({ label, children, sub }: { label: ReactNode; children: ReactNode; sub?: ReactNode }) {
  return (
    <div className="min-w-0">
      <div className="text-[11.5px] text-muted">{label}</div>
      {/* Wraps rather than cut: a statement's period ran past a quarter of the card at 1024 px. */}
      <div className="num text-[14px] font-semibold break-words text-ink">{children}</div>
      {sub != null && <div className="mt-0.5 text-[12px] break-words text-muted">{sub}</div>}
    </div>
  );
}

export function Facts({ children }: { children: ReactNode }) {
  return <div className="grid grid-cols-2 items-start gap-x-6 gap-y-3 lg:grid-cols-4">{children}</div>;
}

export function ErrorLine({ error }: { error: string | null }) {
  if (!error) return null;
  return (
    <p role="alert" className="flex items-start gap-1.5 text-[12.5px] text-loss">
      <CircleAlert size={14} aria-hidden className="mt-0.5 shrink-0" />
      <span>{error}</span>
    </p>
  );
}

export function Notes({ notes }: { notes: readonly string[] }) {
  if (!notes.length) return null;
  return (
    <ul className="flex flex-col gap-1.5">
      {notes.map((note, i) => (
        <li key={i} className="flex items-start gap-1.5 text-[12.5px] text-ink-2">
          <Info size={14} aria-hidden className="mt-0.5 shrink-0 text-muted" />
          <span>{note}</span>
        </li>
      ))}
    </ul>
  );
}

export function PreviewFooter({
  error,
  busy,
  disabled,
  label,
  onCancel,
  onImport,
}: {
  error: string | null;
  busy: boolean;
  disabled: boolean;
  label: string;
  onCancel: () => void;
  onImport: () => void;
}) {
  return (
    <div className="flex flex-wrap items-center justify-end gap-3 border-t border-line pt-4">
      <div className="mr-auto min-w-0">
        <ErrorLine error={error} />
      </div>
      <Button variant="secondary" onClick={onCancel}>
        Cancel
      </Button>
      <Button variant="primary" loading={busy} disabled={disabled || busy} onClick={onImport}>
        {label}
      </Button>
    </div>
  );
}

export function ResultCard({ title, children, actions }: { title: string; children: ReactNode; actions: ReactNode }) {
  return (
    <Card>
      <div className="flex flex-col gap-3 p-5">
        <div className="flex items-center gap-2">
          <CircleCheck size={20} aria-hidden className="text-primary" />
          <h2 className="text-[17px] font-semibold text-ink">{title}</h2>
        </div>
        <div className="flex flex-col gap-2 text-[13.5px] text-ink-2">{children}</div>
        <div className="flex flex-wrap gap-2 pt-1">{actions}</div>
      </div>
    </Card>
  );
}
