import type { TaxSection } from "../finance";
import { formatMoney } from "../format";
import { Card } from "../ui";
import { DeductionInput, type SaveEntry } from "./DeductionInput";

/** One section's limit, how much of it the items use, and the items. */
export function DeductionSection({ section, title, save }: { section: TaxSection; title: string; save: SaveEntry }) {
  const used = Math.min(section.used, section.limit);
  const room = section.limit - section.used;
  const percent = section.limit > 0 ? Math.round((used / section.limit) * 100) : 0;
  const missing = section.items.filter((item) => item.source === "missing").length;
  const roomText = room > 0 ? `${formatMoney(room)} room left` : room === 0 ? "Fully used" : `Full · ${formatMoney(-room)} above the limit saves no more tax`;
  return (
    <Card title={title} right={<span className="num text-[12.5px] text-muted">limit {formatMoney(section.limit)}</span>}>
      <div className="border-b border-line px-4 py-3">
        <div className="flex items-baseline justify-between text-[13px]">
          <span className="num font-semibold text-ink">{formatMoney(used)} used</span>
          <span className="text-ink-2">{roomText}</span>
        </div>
        <div role="img" aria-label={`${percent}% of the limit used`} className="mt-2 h-2 overflow-hidden rounded-full bg-sunken">
          <div className="h-2 rounded-full bg-primary" style={{ width: `${percent}%` }} />
        </div>
        {missing > 0 && (
          <p className="mt-2 text-[12px] text-warning">
            {missing} {missing === 1 ? "item needs" : "items need"} an amount from your statements.
          </p>
        )}
      </div>
      {section.items.length === 0 ? (
        <p className="px-4 py-3 text-[13px] text-muted">Nothing recorded that counts here.</p>
      ) : (
        section.items.map((item) => <DeductionInput key={`${item.key}:${item.amount}`} item={item} save={save} />)
      )}
    </Card>
  );
}
