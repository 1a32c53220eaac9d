import { Pencil, Plus } from "lucide-react";
import { useState } from "react";
import { DetailSection } from "../../charts";
import { fyOf, type IncomeRecord, type PropertyInput, rentOccupancy, rentReceipts } from "../../finance";
import type { DocumentRow } from "../../data";
import { formatDate, formatMoney, formatMonth, formatPct, fyLabel } from "../../format";
import { Badge, Button } from "../../ui";
import { MoveOutDialog } from "./MoveOutDialog";
import { RentRaiseDialog } from "./RentRaiseDialog";
import { monthsText, rentSummary } from "./rentTerms";
import { TenancyCard } from "./TenancyCard";
import { TenancyDialog } from "./TenancyDialog";
import type { TenancyProperty } from "./tenancyForm";

type Open = { kind: "edit"; rentId: number | null } | { kind: "raise" | "leave"; rent: IncomeRecord } | null;

const tenantOf = (rent: IncomeRecord) => (typeof rent.meta.tenant === "string" && rent.meta.tenant) || "Tenant not named";

export function TenantsPanel({
  input,
  date,
  property,
  docs,
  letOut,
}: {
  input: PropertyInput;
  date: string;
  property: TenancyProperty;
  docs: readonly DocumentRow[];
  letOut: boolean;
}) {
  const [open, setOpen] = useState<Open>(null);
  const [history, setHistory] = useState(false);
  if (!letOut && input.rents.length === 0) return null;

  const occupancy = rentOccupancy(input.rents, date);
  const live = occupancy.spans.filter((span) => span.current || span.upcoming);
  const openGap = occupancy.gaps.find((gap) => gap.open);
  const since = occupancy.spans.find((span) => !span.upcoming);
  const past = [
    ...occupancy.spans.filter((span) => !span.current && !span.upcoming).map((span) => ({ at: span.start, span, gap: null })),
    ...occupancy.gaps.filter((gap) => !gap.open).map((gap) => ({ at: gap.from, span: null, gap })),
  ].sort((a, b) => (a.at < b.at ? 1 : -1));
  const byYear = new Map<number, number>();
  for (const receipt of rentReceipts(input.rents, date)) byYear.set(fyOf(receipt.date), (byYear.get(fyOf(receipt.date)) ?? 0) + receipt.amount);
  const years = [...byYear.entries()].sort(([a], [b]) => b - a).slice(0, 5);

  return (
    <DetailSection
      title="Tenants & rent"
      sub={
        occupancy.occupancyPct === null || !since
          ? "Who lives there, the agreement and the rent"
          : `Let out ${formatPct(occupancy.occupancyPct, 0)} of the time since ${formatDate(since.start)}`
      }
      action={
        <Button size="sm" onClick={() => setOpen({ kind: "edit", rentId: null })}>
          <Plus size={14} /> Add tenant
        </Button>
      }
    >
      <div className="flex flex-col gap-3">
        {live.length === 0 && !openGap && (
          <p className="text-[13px] text-muted">
            Add the tenant, the rent and the agreement. Raises, the deposit and empty months then show here, and the rent counts in this property's return, its tax
            and your cash flow.
          </p>
        )}
        {openGap && (
          <div className="flex items-center gap-2 text-[13px] text-ink-2">
            <Badge tone="warning">Vacant</Badge>
            {`Empty since ${formatDate(openGap.from)} · ${monthsText(openGap.months)} without rent`}
          </div>
        )}
        {live.map((span) => (
          <TenancyCard
            key={span.source.id}
            rent={span.source}
            date={date}
            upcoming={span.upcoming}
            agreement={docs.find((doc) => doc.id === span.source.meta.agreement_doc_id) ?? null}
            onEdit={() => setOpen({ kind: "edit", rentId: span.source.id })}
            onRaise={() => setOpen({ kind: "raise", rent: span.source })}
            onLeave={() => setOpen({ kind: "leave", rent: span.source })}
          />
        ))}
        {past.length > 0 && (
          <div>
            <Button size="sm" variant="link" onClick={() => setHistory(!history)}>
              {`Past tenants and empty months (${past.length})`}
            </Button>
            {history && (
              <ul className="mt-2 divide-y divide-line text-[12.5px]">
                {past.map(({ span, gap }) =>
                  span ? (
                    <li key={`t${span.source.id}`} className="flex items-center gap-3 py-1.5">
                      <span className="min-w-0 flex-1 text-ink-2">
                        {tenantOf(span.source)}
                        {` · ${formatDate(span.start)} to ${formatDate(span.end)} · ${rentSummary(span.source)}`}
                      </span>
                      <span className="num text-ink" title="Rent received">
                        {formatMoney(rentReceipts([span.source], date).reduce((sum, r) => sum + r.amount, 0))}
                      </span>
                      <Button size="sm" variant="ghost" aria-label="Edit tenant" onClick={() => setOpen({ kind: "edit", rentId: span.source.id })}>
                        <Pencil size={13} />
                      </Button>
                    </li>
                  ) : (
                    gap && (
                      <li key={`g${gap.from}`} className="py-1.5 text-muted">
                        {`Empty · ${formatMonth(gap.from.slice(0, 7))} to ${formatMonth(gap.to.slice(0, 7))} · ${monthsText(gap.months)}`}
                      </li>
                    )
                  ),
                )}
              </ul>
            )}
          </div>
        )}
        {years.length > 0 && (
          <div className="grid grid-cols-3 gap-x-6 gap-y-2 border-t border-line pt-3">
            {years.map(([fy, amount]) => (
              <div key={fy}>
                <div className="label-caps whitespace-nowrap">{`Rent in ${fyLabel(fy)}`}</div>
                <div className="num text-[13.5px] text-ink">{formatMoney(amount)}</div>
              </div>
            ))}
          </div>
        )}
      </div>
      {open?.kind === "edit" && <TenancyDialog rentId={open.rentId} property={property} docs={docs} onClose={() => setOpen(null)} />}
      {open?.kind === "raise" && <RentRaiseDialog rent={open.rent} date={date} onClose={() => setOpen(null)} />}
      {open?.kind === "leave" && <MoveOutDialog rent={open.rent} date={date} onClose={() => setOpen(null)} />}
    </DetailSection>
  );
}
