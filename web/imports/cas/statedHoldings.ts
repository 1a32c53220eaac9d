// Statements say what a member held on a date. A depository statement is a
// snapshot at the end of its day; a registrars' statement that starts
// mid-way says what was held before its first day. Each such fact is one row
// of the holding (its note is the statement's description) that carries the
// units the statement gave, and its own units are whatever brings the
// holding from the rows before it to that figure. Rows from any statement or
// by hand may arrive later and in any order, so every import settles all of
// a holding's stated rows again, in date order: each statement's figure holds
// on its date however the rows around it changed.
//
// Pure: the ledger's rows come in, the rows to write go out.
import { HOLDING_DESCRIPTION, OPENING_DESCRIPTION } from "../reading";

export const UNIT_TOLERANCE = 0.000001;

/** Before the day's own rows (an opening) or after them (a holding). */
export type StatedKind = "opening" | "holding";

/** A row of one member's holding, as the ledger has it. */
export type HoldingRow = {
  id: number;
  date: string;
  type: string;
  units: number;
  price: number | null;
  note: string | null;
  source: string;
  statement_units: number | null;
};

/** What a statement being imported says the member held. */
export type StatedUnits = { kind: StatedKind; date: string; units: number };

export type Settling = {
  rows: readonly HoldingRow[];
  /** Rows this import adds that are not stated figures (a registrars' transactions). */
  added: readonly { date: string; units: number }[];
  /** This statement's figures. */
  stated: readonly StatedUnits[];
  /**
   * The dates of the member's depository statements that speak for this
   * holding: once a holding was listed on one of them, every later one that
   * does not list it holds it at zero.
   */
  statementDates: readonly string[];
};

/** A stated row to write: `row` is the ledger's row, or null for a new one. */
export type SettledRow = {
  row: HoldingRow | null;
  kind: StatedKind;
  date: string;
  /** The row's own units. */
  units: number;
  /** The units the statement gave. */
  stated: number;
  /** True for this statement's own figure. */
  fromStatement: boolean;
};

function statedKindOf(row: Pick<HoldingRow, "source" | "note">): StatedKind | null {
  if (row.source !== "cas") return null;
  if (row.note === HOLDING_DESCRIPTION) return "holding";
  if (row.note === OPENING_DESCRIPTION) return "opening";
  return null;
}

type Stated = { row: HoldingRow | null; kind: StatedKind; date: string; stated: number; fromStatement: boolean; optional: boolean };

// A row's place in the holding's history: its day, then an opening before
// the day's other rows and a holding after them, then the order written.
type Place = { date: string; phase: number; order: number };

const phaseOf = (kind: StatedKind | null) => (kind === "opening" ? 0 : kind === "holding" ? 2 : 1);
const NOT_YET_WRITTEN = Number.MAX_SAFE_INTEGER;
const placeOf = (row: HoldingRow): Place => ({ date: row.date, phase: phaseOf(statedKindOf(row)), order: row.id });
const byPlace = (a: Place, b: Place) => (a.date < b.date ? -1 : a.date > b.date ? 1 : a.phase - b.phase || a.order - b.order);

const roundUnits = (units: number) => Number(units.toFixed(6));

/** The ledger's stated rows with their figures; a row written before figures were kept has what its import left. */
function ledgerFacts(rows: readonly HoldingRow[]): Stated[] {
  const facts: Stated[] = [];
  let held = 0;
  for (const row of [...rows].sort((a, b) => byPlace(placeOf(a), placeOf(b)))) {
    held += row.units;
    const kind = statedKindOf(row);
    if (kind) facts.push({ row, kind, date: row.date, stated: row.statement_units ?? held, fromStatement: false, optional: false });
  }
  return facts;
}

/**
 * The stated rows whose units or figure change, and the new ones. A date of
 * `statementDates` after the holding was first listed that has no row of
 * its own gets one only where the holding is not at zero already.
 */
export function settleStatedHoldings({ rows, added, stated, statementDates }: Settling): SettledRow[] {
  const facts = ledgerFacts(rows);
  for (const figure of stated) {
    const same = facts.filter((fact) => fact.kind === figure.kind && fact.date === figure.date);
    if (!same.length) facts.push({ row: null, kind: figure.kind, date: figure.date, stated: figure.units, fromStatement: true, optional: false });
    for (const fact of same) {
      fact.stated = figure.units;
      fact.fromStatement = true;
    }
  }
  const firstListed = facts
    .filter((fact) => fact.kind === "holding" && fact.stated > UNIT_TOLERANCE && statementDates.includes(fact.date))
    .map((fact) => fact.date)
    .sort()[0];
  for (const date of firstListed ? statementDates : []) {
    if (date <= firstListed || facts.some((fact) => fact.kind === "holding" && fact.date === date)) continue;
    facts.push({ row: null, kind: "holding", date, stated: 0, fromStatement: false, optional: true });
  }

  const steps: { place: Place; units: number; fact: Stated | null }[] = [
    ...rows.filter((row) => !statedKindOf(row)).map((row) => ({ place: placeOf(row), units: row.units, fact: null })),
    ...added.map((row) => ({ place: { date: row.date, phase: 1, order: NOT_YET_WRITTEN }, units: row.units, fact: null })),
    ...facts.map((fact) => ({ place: { date: fact.date, phase: phaseOf(fact.kind), order: fact.row?.id ?? NOT_YET_WRITTEN }, units: 0, fact })),
  ];
  const settled: SettledRow[] = [];
  let held = 0;
  for (const { units: plain, fact } of steps.sort((a, b) => byPlace(a.place, b.place))) {
    if (!fact) {
      held += plain;
      continue;
    }
    const units = roundUnits(fact.stated - held);
    held = fact.stated;
    const { row } = fact;
    const changed = row
      ? Math.abs(units - row.units) > UNIT_TOLERANCE || row.statement_units == null || Math.abs(row.statement_units - fact.stated) > UNIT_TOLERANCE
      : !fact.optional || Math.abs(units) > UNIT_TOLERANCE;
    if (changed) settled.push({ row, kind: fact.kind, date: fact.date, units, stated: fact.stated, fromStatement: fact.fromStatement });
  }
  return settled;
}
