import { Pencil, Plus, Trash2 } from "lucide-react";
import { useState } from "react";
import { DetailSection, NoteBar } from "../../charts";
import { deletePropertyValue, type PropertyInput } from "../../finance";
import { errorMessage } from "../../data";
import { formatDate, formatMoney, formatPct } from "../../format";
import { Button, useToast } from "../../ui";
import { purchasedOn } from "./propertyRules";
import { useLedgerWrite } from "./useLedgerWrite";
import { ValuationDialog } from "./ValuationDialog";
import { valuationIsStale, type ValuationRow, valuationRows } from "./valuationRows";

const signedPct = (change: number) => `${change > 0 ? "+" : change < 0 ? "−" : ""}${formatPct(Math.abs(change), 0)}`;

export function ValuationsPanel({ input, assetId, valueToday, date }: { input: PropertyInput; assetId: number; valueToday: number; date: string }) {
  const write = useLedgerWrite();
  const toast = useToast();
  const [open, setOpen] = useState<{ editing: ValuationRow | null } | null>(null);
  const rows = valuationRows(input);
  const remove = (row: ValuationRow) =>
    write(() => deletePropertyValue(assetId, row.date), "Valuation removed").catch((error) => toast(errorMessage(error), "err"));
  const update = () => setOpen({ editing: null });

  return (
    <DetailSection
      title="Value"
      sub="Dated valuations. In between, the value runs straight from one to the next; after the last it stays put."
      action={
        <Button size="sm" onClick={update}>
          <Plus size={14} /> Update value
        </Button>
      }
    >
      {valuationIsStale(input, valueToday, date) && (
        <div className="mb-3">
          <NoteBar
            action={
              <Button size="sm" variant="link" onClick={update}>
                Update value
              </Button>
            }
          >
            Last valued over six months ago
          </NoteBar>
        </div>
      )}
      {rows.length === 0 ? (
        <p className="text-[13px] text-muted">No valuation yet, so it's shown at what it cost. Add a broker quote, the circle rate or a nearby sale.</p>
      ) : (
        <ul className="flex flex-col divide-y divide-line">
          {rows.map((row) => (
            <li key={row.date} className="flex items-center gap-3 py-2 first:pt-0 last:pb-0">
              <div className="min-w-0 flex-1">
                <div className="text-[13.5px] text-ink">{formatDate(row.date)}</div>
                <div className="text-[12px] text-muted">{row.source}</div>
              </div>
              {row.change !== null && (
                <span className={`num text-[12.5px] ${row.change >= 0 ? "text-primary" : "text-loss"}`}>{signedPct(row.change)}</span>
              )}
              <span className="num w-28 text-right text-[13.5px] text-ink">{formatMoney(row.value)}</span>
              <Button size="sm" variant="ghost" aria-label={`Edit valuation of ${formatDate(row.date)}`} onClick={() => setOpen({ editing: row })}>
                <Pencil size={13} />
              </Button>
              <Button size="sm" variant="ghost" aria-label={`Delete valuation of ${formatDate(row.date)}`} onClick={() => void remove(row)}>
                <Trash2 size={13} />
              </Button>
            </li>
          ))}
        </ul>
      )}
      {open && <ValuationDialog assetId={assetId} editing={open.editing} purchased={purchasedOn(input.entries)} onClose={() => setOpen(null)} />}
    </DetailSection>
  );
}
