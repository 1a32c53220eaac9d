import { Pencil, Plus } from "lucide-react";
import { useState } from "react";
import { DetailSection } from "../../charts";
import { expandPropertyEntries, isExitKind, isRecurringEntry, isRunningCostKind, type PropertyEntry, type PropertyInput, propertyEntryAmountOn } from "../../finance";
import { formatDate, formatMoney, formatMonth, formatPct, fyLabel } from "../../format";
import { Badge, Button, FoldButton } from "../../ui";
import { ExpandAllYears, useYearExpansion } from "../../investments";
import { type CostItem, costTotals, costYears, propertyCostItems } from "./costItems";
import { costFormOf, costKindLabel } from "./costEntryForm";
import { perPeriodWord } from "./costPeriods";
import { MonthOverrideDialog } from "./MonthOverrideDialog";
import { PropertyEntryDialog } from "./PropertyEntryDialog";
import { StopOrChangeDialog } from "./StopOrChangeDialog";

type Open =
  | { kind: "entry"; entry: PropertyEntry }
  | { kind: "month"; entry: PropertyEntry; date: string }
  | { kind: "stop" | "change"; entry: PropertyEntry }
  | null;

function itemBadge(item: CostItem) {
  if (item.interest) return "from the loan";
  if (item.skipped) return "skipped";
  if (item.corrected) return "corrected";
  if (item.auto) return "auto";
  return isRunningCostKind(item.kind) ? "upkeep" : null;
}

function RecurringEntry({ entry, date, onOpen }: { entry: PropertyEntry; date: string; onOpen: (open: Open) => void }) {
  const stopped = Boolean(entry.end_date && entry.end_date < date);
  const label = costKindLabel(entry.kind);
  const paid = expandPropertyEntries([entry], date).reduce((sum, item) => sum + item.amount, 0);
  const first = entry.data.changes.length > 0 ? Number(entry.amount) : null;
  const line = [
    `${formatMoney(propertyEntryAmountOn(entry, date))} ${perPeriodWord(entry.frequency)}`,
    first !== null ? ` (was ${formatMoney(first)} from ${formatMonth(entry.date.slice(0, 7))})` : "",
    ` · since ${formatDate(entry.date)}`,
    entry.end_date && entry.end_date >= date ? ` until ${formatDate(entry.end_date)}` : "",
    entry.note ? ` · ${entry.note}` : "",
  ].join("");
  return (
    <li className="flex flex-wrap items-center gap-x-4 gap-y-1 py-2">
      <div className="min-w-0 flex-1">
        <div className="flex items-center gap-2 text-[13.5px] text-ink">
          {label}
          <Badge tone={stopped ? "outline" : "soft"}>{stopped ? `stopped ${formatDate(entry.end_date)}` : "auto"}</Badge>
        </div>
        <div className="text-[12px] text-muted">{line}</div>
      </div>
      <div className="text-right">
        <div className="num text-[13.5px] text-ink">{formatMoney(paid)}</div>
        <div className="text-[11.5px] text-muted">paid so far</div>
      </div>
      <div className="flex gap-1">
        {!stopped && (
          <>
            <Button size="sm" variant="ghost" onClick={() => onOpen({ kind: "change", entry })}>
              Change amount
            </Button>
            <Button size="sm" variant="ghost" onClick={() => onOpen({ kind: "stop", entry })}>
              Stop
            </Button>
          </>
        )}
        <Button size="sm" variant="ghost" aria-label={`Edit ${label}`} onClick={() => onOpen({ kind: "entry", entry })}>
          <Pencil size={13} />
        </Button>
      </div>
    </li>
  );
}

export function PropertyCostsPanel({
  input,
  assetId,
  hasLoans,
  loanCharges,
  date,
  onAdd,
}: {
  input: PropertyInput;
  assetId: number;
  hasLoans: boolean;
  loanCharges: number;
  date: string;
  onAdd: () => void;
}) {
  const [open, setOpen] = useState<Open>(null);
  const items = propertyCostItems(input, date);
  const totals = costTotals(items, input.share);
  const years = costYears(items, input.share);
  // Follows the years as they come: a cost added in a new year opens that year, not only after a reload.
  const shown = useYearExpansion(years.map((year) => year.fy));
  const recurring = input.entries.filter((entry) => isRecurringEntry(entry) && !isExitKind(entry.kind));
  const entryOf = (id: number | null) => input.entries.find((entry) => entry.id === id) ?? null;

  const stats = [
    { label: "buying & building", value: formatMoney(totals.capital) },
    ...(hasLoans ? [{ label: loanCharges > 0 ? "loan interest & fees" : "loan interest", value: formatMoney(totals.interest + loanCharges) }] : []),
    { label: "maintenance", value: formatMoney(totals.maintenance) },
    { label: "tax & repairs", value: formatMoney(totals.otherUpkeep) },
  ];

  return (
    <DetailSection
      title="Costs"
      sub={
        input.share < 1
          ? `Whole-property amounts; your ${formatPct(input.share, 0)} share is used in the totals`
          : "Everything the property has cost you, by financial year"
      }
      stats={stats}
      action={
        <div className="flex gap-2">
          {years.length > 1 && (
<ExpandAllYears all={shown.all} setAll={shown.setAll} years={years.length} />
          )}
          <Button size="sm" onClick={onAdd}>
            <Plus size={14} /> Add cost
          </Button>
        </div>
      }
    >
      {recurring.length > 0 && (
        <ul className="mb-3 divide-y divide-line border-b border-line">
          {recurring.map((entry) => (
            <RecurringEntry key={entry.id} entry={entry} date={date} onOpen={setOpen} />
          ))}
        </ul>
      )}
      {items.length === 0 ? (
        <p className="text-[13px] text-muted">
          No costs yet. Add the purchase price, stamp duty and registration; set up maintenance once and every month fills itself in.
        </p>
      ) : (
        <table className="ledger">
          <thead>
            <tr>
              <th>Date</th>
              <th>What</th>
              <th className="r">Amount</th>
              <th />
            </tr>
          </thead>
          <tbody>
            {years.flatMap((year) => [
              <tr key={`fy-${year.fy}`} className="grp cursor-pointer" onClick={() => shown.toggle(year.fy)}>
                <td colSpan={2}>
                  <FoldButton open={shown.isOpen(year.fy)} onToggle={() => shown.toggle(year.fy)}>
                    {fyLabel(year.fy)}
                    <span className="font-normal text-muted">{` · ${year.items.length} ${year.items.length === 1 ? "entry" : "entries"}`}</span>
                  </FoldButton>
                </td>
                <td className="r">{formatMoney(year.total)}</td>
                <td />
              </tr>,
              ...(shown.isOpen(year.fy)
                ? year.items.map((item) => {
                    const badge = itemBadge(item);
                    const entry = entryOf(item.entryId);
                    const month = formatMonth(item.date.slice(0, 7));
                    return (
                      <tr key={item.key}>
                        <td className="whitespace-nowrap">{item.interest ? fyLabel(item.fy) : formatDate(item.date)}</td>
                        <td>
                          <span className="inline-flex items-center gap-2">
                            {item.label}
                            {badge && <Badge tone={item.skipped ? "warning" : "outline"}>{badge}</Badge>}
                          </span>
                          {item.interest ? (
                            <div className="text-[12px] text-muted">EMIs paid this year, interest part</div>
                          ) : (
                            item.note && !item.auto && <div className="text-[12px] text-muted">{item.note}</div>
                          )}
                        </td>
                        <td className="r">{item.skipped ? "—" : formatMoney(item.amount)}</td>
                        <td className="r">
                          {entry && (
                            <Button
                              size="sm"
                              variant="ghost"
                              aria-label={item.auto ? `Correct ${month}` : `Edit ${item.label} on ${formatDate(item.date)}`}
                              onClick={() => setOpen(item.auto ? { kind: "month", entry, date: item.date } : { kind: "entry", entry })}
                            >
                              <Pencil size={13} />
                            </Button>
                          )}
                        </td>
                      </tr>
                    );
                  })
                : []),
            ])}
          </tbody>
        </table>
      )}
      {open?.kind === "entry" && (
        <PropertyEntryDialog assetId={assetId} initial={costFormOf(open.entry)} stored={open.entry} onClose={() => setOpen(null)} />
      )}
      {open?.kind === "month" && <MonthOverrideDialog entry={open.entry} date={open.date} onClose={() => setOpen(null)} />}
      {(open?.kind === "stop" || open?.kind === "change") && (
        <StopOrChangeDialog entry={open.entry} mode={open.kind} onClose={() => setOpen(null)} />
      )}
    </DetailSection>
  );
}
