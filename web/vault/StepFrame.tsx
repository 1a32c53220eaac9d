import type { ReactNode } from "react";

type StepFrameProps = { setupNumber?: number | null; title: string; text: ReactNode; children: ReactNode };

export function StepFrame({ setupNumber, title, text, children }: StepFrameProps) {
  return (
    <div>
      {setupNumber != null && <p className="num mb-2 text-[12px] font-medium text-muted">Step {setupNumber} of 3</p>}
      <h1 className="text-[22px] leading-tight font-semibold tracking-tight text-ink">{title}</h1>
      <p className="mt-1.5 text-[13.5px] text-ink-2">{text}</p>
      <div className="mt-6">{children}</div>
    </div>
  );
}

/** A path shown so the user can find an old ledger again. */
export function FolderNote({ lead, folder }: { lead: string; folder: string }) {
  return (
    <p className="mb-5 rounded-lg bg-soft px-3 py-2.5 text-[12.5px] text-ink-2">
      {lead}
      <span className="font-mono break-all">{folder}</span>
    </p>
  );
}

export function Points({ items }: { items: string[] }) {
  return (
    <ul className="mb-5 flex list-disc flex-col gap-1.5 pl-5 text-[13px] text-ink-2">
      {items.map((item) => (
        <li key={item}>{item}</li>
      ))}
    </ul>
  );
}

export function ErrorLine({ error }: { error: string | null }) {
  if (!error) return null;
  return (
    <p role="alert" className="mb-4 text-[12.5px] text-loss">
      {error}
    </p>
  );
}
