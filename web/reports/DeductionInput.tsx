import type { TaxPlannerItem } from "../finance";
import { formatMoney } from "../format";
import { InlineInput, joinClasses } from "../ui";
import { deductionRule, entryChange } from "./taxEntries";

export type SaveEntry = (key: string, change: number | "remove") => unknown;

const typed = (item: TaxPlannerItem) => item.source !== "auto" || item.key.endsWith(":other") || item.key.endsWith(":parents");

/** One planner item: the ledger's amount as text, or a field the user fills from their statements. */
export function DeductionInput({ item, save }: { item: TaxPlannerItem; save: SaveEntry }) {
  // The planner answers 0 for a typed item with nothing entered: the field shows its placeholder then.
  const start = item.amount ? String(item.amount) : "";
  const commit = (text: string) => {
    const change = entryChange(text);
    if (change === "remove" ? item.source !== "entered" : change === item.amount && item.source === "entered") return;
    return save(item.key, change);
  };
  return (
    <div className="flex items-center gap-3 border-b border-line px-4 py-2.5 last:border-b-0">
      <div className="min-w-0 flex-1">
        <div className="text-[13.5px] text-ink">{item.label}</div>
        {item.detail && <div className="text-[12px] text-muted">{item.detail}</div>}
      </div>
      {typed(item) ? (
        <div className="w-36 shrink-0">
          <InlineInput
            aria-label={item.label}
            className={joinClasses("num text-right", item.source === "missing" && "border-dashed")}
            placeholder="Add amount"
            inputMode="decimal"
            check={deductionRule.check}
            value={start}
            onCommit={commit}
          />
        </div>
      ) : (
        <span className="num text-[13.5px] font-medium text-ink">{formatMoney(item.amount ?? 0)}</span>
      )}
    </div>
  );
}
