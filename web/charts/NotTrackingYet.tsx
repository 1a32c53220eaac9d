export type UntrackedKind = { key: string; label: string; onAdd: () => void };

/** Kinds of asset the family could add, each one press away. */
export function NotTrackingYet({ items }: { items: readonly UntrackedKind[] }) {
  if (items.length === 0) return null;
  return (
    <div className="flex flex-wrap items-center gap-2 rounded-xl border border-dashed border-border px-4 py-3 text-[13px]">
      <span className="text-muted">Not tracking yet:</span>
      {items.map((item) => (
        <button
          key={item.key}
          type="button"
          onClick={item.onAdd}
          className="cursor-pointer rounded-full border border-border bg-surface px-2.5 py-0.5 text-[12.5px] text-ink-2 hover:border-primary hover:text-primary"
        >
          + {item.label}
        </button>
      ))}
    </div>
  );
}
