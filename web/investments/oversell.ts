// A sale of more units than the member held is most likely a typing slip
// (10,000 for 100): it would leave units sold with no purchase on record. So
// is a back-dated sale that a later sale then outruns, or a buy edited below
// what is sold after it. The dialog asks before saving such a row, weighing
// it against every date from its own on, and saves it only when told to.
import type { HeldRow } from "../data";
import { formatDate, formatUnits } from "../format";
import type { ConfirmOptions } from "../ui";

// Sums of fractional units carry float dust; a sale of exactly the holding is not more than it.
const DUST = 1e-6;

/** The question to ask before saving `units` (negative for units going out) on `date`, or null when nothing needs asking. */
export function oversellQuestion(units: number, held: number, date: string): ConfirmOptions | null {
  const out = -units;
  if (!(out > 0) || out <= Math.max(held, 0) + DUST) return null;
  const shown = Math.max(held, 0);
  return {
    title: `You held ${formatUnits(shown)} units on ${formatDate(date)}`,
    body: `This sale takes out ${formatUnits(out)}, so ${formatUnits(out - shown)} units would be sold with no purchase on record. Save it anyway?`,
    confirm: "Save anyway",
  };
}

/** The units held at the end of each date that has a row, in date order. */
function heldByDate(rows: readonly HeldRow[]): Map<string, number> {
  const sorted = [...rows].sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
  const held = new Map<string, number>();
  let sum = 0;
  for (const row of sorted) held.set(row.date, (sum += row.units));
  return held;
}

function heldOn(held: Map<string, number>, date: string): number {
  let last = 0;
  for (const [day, units] of held) {
    if (day > date) break;
    last = units;
  }
  return last;
}

/**
 * The question to ask before `row` (its id null for a new row) takes its
 * place among the holding's stored `rows`, or null: asked where, on its date
 * or any later one, the member would hold fewer than no units and fewer than
 * without the change. A holding already short stays as it is unless the row
 * makes it shorter.
 */
export function holdingOversellQuestion(rows: readonly HeldRow[], row: { id: number | null; date: string; units: number }): ConfirmOptions | null {
  const old = rows.find((stored) => stored.id === row.id);
  const from = old && old.date < row.date ? old.date : row.date;
  const before = heldByDate(rows);
  const after = heldByDate([...rows.filter((stored) => stored.id !== row.id), { id: -1, date: row.date, units: row.units }]);
  for (const [date, units] of after) {
    if (date < from || !(units < -DUST && units < heldOn(before, date) - DUST)) continue;
    if (date === row.date && row.units < 0) return oversellQuestion(row.units, units - row.units, date);
    return {
      title: "Later sales would take out more than you hold",
      body: `With this change, ${formatUnits(-units)} units sold by ${formatDate(date)} would have no purchase on record. Save it anyway?`,
      confirm: "Save anyway",
    };
  }
  return null;
}
