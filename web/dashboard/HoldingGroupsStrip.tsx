import { useNavigate } from "react-router";
import { DASH, formatMoneyShort } from "../format";
import { Delta, joinClasses } from "../ui";
import type { GroupRow, HoldingGroupCard } from "./holdingGroups";

function RowFigure({ row }: { row: GroupRow }) {
  if (row.loading) return <span className="text-muted">…</span>;
  if (row.amount === null) return <span className="text-muted" title={row.missing ?? undefined}>{DASH}</span>;
  return (
    <span className="num">
      <Delta value={row.amount}>{formatMoneyShort(Math.abs(row.amount))}</Delta>
      {row.ret && <span className="ml-1.5 text-[11.5px] text-muted">{row.ret}</span>}
    </span>
  );
}

function GroupCard({ card }: { card: HoldingGroupCard }) {
  const navigate = useNavigate();
  const { group } = card;
  return (
    <button
      type="button"
      onClick={() => navigate(group.to)}
      className="group flex min-w-0 cursor-pointer flex-col rounded-xl border border-border bg-surface p-4 text-left transition-colors hover:border-control"
    >
      <span className="flex items-center gap-2 text-[13px] font-medium text-ink-2">
        <span aria-hidden="true" className="size-2.5 shrink-0 rounded-full" style={{ background: group.color }} />
        <span className="truncate">{group.label}</span>
        {card.estimated && (
          <span className="text-[11px] text-muted" title="Some past values are estimated: no price history yet">
            est.
          </span>
        )}
        <span className="ml-auto text-[12px] text-primary group-hover:underline">View</span>
      </span>
      <span className="num mt-2 text-[22px] leading-tight font-semibold text-ink">{formatMoneyShort(card.value)}</span>
      <span className="text-[12px] text-muted">{card.countText}</span>
      <span className="mt-3 flex flex-col gap-1 border-t border-line pt-2.5 text-[12.5px]">
        {card.rows.map((row) => (
          <span key={row.label} className="flex items-baseline justify-between gap-2">
            <span className="text-muted">{row.label}</span>
            <RowFigure row={row} />
          </span>
        ))}
      </span>
      {card.note && <span className="mt-2 text-[11px] text-faint">{card.note}</span>}
    </button>
  );
}

// As many columns as cards (four only on wide windows), so that one or two
// kinds of holding fill their row instead of leaving the rest of it empty.
const stripColumns = ["", "grid-cols-1", "grid-cols-2", "grid-cols-3", "grid-cols-2 xl:grid-cols-4"];

/** The four largest kinds of holding, each with its day, month and year. */
export function HoldingGroupsStrip({ cards }: { cards: readonly HoldingGroupCard[] }) {
  if (cards.length === 0) return null;
  return (
    <section aria-label="Holdings by kind" className={joinClasses("grid gap-4", stripColumns[Math.min(cards.length, 4)])}>
      {cards.map((card) => (
        <GroupCard key={card.group.key} card={card} />
      ))}
    </section>
  );
}
