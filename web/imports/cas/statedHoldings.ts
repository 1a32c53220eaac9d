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
// A registrars' figure speaks for its folio alone, and for rows written
// without one (by hand, say), so a statement of one folio of a fund held in
// two leaves the other as it was. A depository statement lists every folio
// and demat account of the member: its figure, and a figure without a
// folio, speak for the whole holding.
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
  folio: string | null;
  statement_units: number | null;
};

/** What a statement being imported says the member held. */
export type StatedUnits = { kind: StatedKind; date: string; units: number; folio: string | null };

export type Settling<F extends StatedUnits = StatedUnits> = {
  rows: readonly HoldingRow[];
  /** Rows this import adds that are not stated figures (a registrars' transactions). */
  added: readonly { date: string; units: number; folio: string | null }[];
  /** This statement's figures. */
  stated: readonly F[];
  /**
   * The dates of the member's depository statements that speak for this
   * holding: once it was listed on one of them, every later one that does
   * not list it holds it at zero.
   */
  statementDates: readonly string[];
};

/** A stated row to write: `row` is the ledger's row, or null for a new one. */
export type SettledRow<F extends StatedUnits = StatedUnits> = {
  row: HoldingRow | null;
  kind: StatedKind;
  date: string;
  folio: string | null;
  /** The row's own units. */
  units: number;
  /** The units the statement gave. */
  stated: number;
  /** This statement's own figure, when the row is its. */
  figure: F | null;
};

function statedKindOf(row: Pick<HoldingRow, "source" | "note">): StatedKind | null {
  if (row.source !== "cas") return null;
  if (row.note === HOLDING_DESCRIPTION) return "holding";
  if (row.note === OPENING_DESCRIPTION) return "opening";
  return null;
}

/** A row that brings the holding to a statement's figure. */
export const isStatedRow = (row: Pick<HoldingRow, "source" | "note">) => statedKindOf(row) !== null;

type Stated<F> = { row: HoldingRow | null; kind: StatedKind; date: string; folio: string; stated: number; figure: F | null; optional: boolean };

// A row's place in the holding's history: its day, then an opening before
// the day's other rows and a holding after them, then the order written.
type Place = { date: string; phase: number; order: number };

const phaseOf = (kind: StatedKind | null) => (kind === "opening" ? 0 : kind === "holding" ? 2 : 1);
const NOT_YET_WRITTEN = Number.MAX_SAFE_INTEGER;
const placeOf = (row: HoldingRow): Place => ({ date: row.date, phase: phaseOf(statedKindOf(row)), order: row.id });
const byPlace = (a: Place, b: Place) => (a.date < b.date ? -1 : a.date > b.date ? 1 : a.phase - b.phase || a.order - b.order);

const roundUnits = (units: number) => Number(units.toFixed(6));
const folioKey = (folio: string | null | undefined) => folio ?? "";
const NO_FOLIO = "";

/** What a figure speaks for: its folio (with the rows without one), or the whole holding. */
type Scope = { folio: string; whole: boolean };

/** Units held per folio while a holding's rows are walked in order. */
class Held {
  private readonly byFolio = new Map<string, number>();

  add(folio: string, units: number): void {
    this.byFolio.set(folio, (this.byFolio.get(folio) ?? 0) + units);
  }

  before({ folio, whole }: Scope): number {
    if (whole) return [...this.byFolio.values()].reduce((sum, units) => sum + units, 0);
    return (this.byFolio.get(folio) ?? 0) + (this.byFolio.get(NO_FOLIO) ?? 0);
  }

  /** The figure holds from here; a folio's figure took in the rows without one. */
  settle(scope: Scope, stated: number): void {
    if (scope.whole) {
      this.add(scope.folio, stated - this.before(scope));
      return;
    }
    this.byFolio.set(scope.folio, stated);
    this.byFolio.set(NO_FOLIO, 0);
  }
}

const scopeOf = (fact: { kind: StatedKind; date: string; folio: string }, statementDates: readonly string[]): Scope => ({
  folio: fact.folio,
  whole: fact.folio === NO_FOLIO || (fact.kind === "holding" && statementDates.includes(fact.date)),
});

/** The ledger's stated rows with their figures; a row written before figures were kept has what its import left. */
function ledgerFacts<F>(rows: readonly HoldingRow[], statementDates: readonly string[]): Stated<F>[] {
  const facts: Stated<F>[] = [];
  const held = new Held();
  for (const row of [...rows].sort((a, b) => byPlace(placeOf(a), placeOf(b)))) {
    const kind = statedKindOf(row);
    const folio = folioKey(row.folio);
    if (!kind) {
      held.add(folio, row.units);
      continue;
    }
    const scope = scopeOf({ kind, date: row.date, folio }, statementDates);
    const stated = row.statement_units ?? held.before(scope) + row.units;
    held.settle(scope, stated);
    facts.push({ row, kind, date: row.date, folio, stated, figure: null, optional: false });
  }
  return facts;
}

/** The depository statements after the holding was first listed on one that do not list it: it is at zero there. */
function unlistedFacts<F>(facts: readonly Stated<F>[], statementDates: readonly string[]): Stated<F>[] {
  const firstListed = facts
    .filter((fact) => fact.kind === "holding" && fact.stated > UNIT_TOLERANCE && statementDates.includes(fact.date))
    .map((fact) => fact.date)
    .sort()[0];
  if (!firstListed) return [];
  return statementDates
    .filter((date) => date > firstListed && !facts.some((fact) => fact.kind === "holding" && fact.date === date))
    .map((date) => ({ row: null, kind: "holding" as const, date, folio: NO_FOLIO, stated: 0, figure: null, optional: true }));
}

/**
 * The stated rows whose units or figure change, and the new ones. A date of
 * `statementDates` after the holding was first listed that has no row of
 * its own gets one only where the holding is not at zero already.
 */
export function settleStatedHoldings<F extends StatedUnits>({ rows, added, stated, statementDates }: Settling<F>): SettledRow<F>[] {
  const facts = ledgerFacts<F>(rows, statementDates);
  for (const figure of stated) {
    const folio = folioKey(figure.folio);
    const same = facts.filter((fact) => fact.kind === figure.kind && fact.date === figure.date && fact.folio === folio);
    if (!same.length) facts.push({ row: null, kind: figure.kind, date: figure.date, folio, stated: figure.units, figure, optional: false });
    for (const fact of same) {
      fact.stated = figure.units;
      fact.figure = figure;
    }
  }
  facts.push(...unlistedFacts(facts, statementDates));

  const steps: { place: Place; units: number; folio: string; fact: Stated<F> | null }[] = [
    ...rows.filter((row) => !statedKindOf(row)).map((row) => ({ place: placeOf(row), units: row.units, folio: folioKey(row.folio), fact: null })),
    ...added.map((row) => ({ place: { date: row.date, phase: 1, order: NOT_YET_WRITTEN }, units: row.units, folio: folioKey(row.folio), fact: null })),
    ...facts.map((fact) => ({ place: { date: fact.date, phase: phaseOf(fact.kind), order: fact.row?.id ?? NOT_YET_WRITTEN }, units: 0, folio: fact.folio, fact })),
  ];
  const settled: SettledRow<F>[] = [];
  const held = new Held();
  for (const { units: plain, folio, fact } of steps.sort((a, b) => byPlace(a.place, b.place))) {
    if (!fact) {
      held.add(folio, plain);
      continue;
    }
    const scope = scopeOf(fact, statementDates);
    const units = roundUnits(fact.stated - held.before(scope));
    held.settle(scope, fact.stated);
    const { row } = fact;
    const changed = row
      ? Math.abs(units - row.units) > UNIT_TOLERANCE || row.statement_units == null || Math.abs(row.statement_units - fact.stated) > UNIT_TOLERANCE
      : !fact.optional || Math.abs(units) > UNIT_TOLERANCE;
    if (changed) settled.push({ row, kind: fact.kind, date: fact.date, folio: row ? row.folio : fact.folio || null, units, stated: fact.stated, figure: fact.figure });
  }
  return settled;
}
