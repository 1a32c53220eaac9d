// The rows one security of a statement brings. A statement can list one
// security more than once (a fund in two folios, a share in two demat
// accounts): their transactions go in each under its own reference. A
// registrars' statement states what each folio held, a depository's
// statement one figure of what the member held in all.
import { rupeesToPaise } from "../../format";
import {
  type CasScheme,
  type CasTransaction,
  casDuplicateIndices,
  casRowsWithOpening,
  casSourceRef,
  HOLDING_DESCRIPTION,
  OPENING_DESCRIPTION,
} from "../reading";
import type { StatedUnits } from "./statedHoldings";

export type StatementTransaction = { scheme: CasScheme; row: CasTransaction; ref: string };

/** What the statement says a folio held, with what its row is written with. */
export type StatedFigure = StatedUnits & {
  ref: string;
  /** The statement's cost of a unit, for units it adds. */
  perUnit: number;
  /** The statement's price, for units it takes away. */
  nav: number | null;
  /**
   * The price a registrars' balance without rows is written at: its NAV on
   * the day, so the return starts from what the units were worth then, while
   * the amount stays what they cost.
   */
  heldAt: number | null;
};

export type GroupRows = { transactions: StatementTransaction[]; figures: StatedFigure[] };

function transactionsOf(scheme: CasScheme, rows: CasTransaction[]): StatementTransaction[] {
  const indices = casDuplicateIndices(rows);
  return rows.flatMap((row, i) => (row.type === "opening" ? [] : [{ scheme, row, ref: casSourceRef(scheme, row, indices[i]) }]));
}

type Read = { scheme: CasScheme; opening: CasTransaction | null };

function figureOf(
  read: readonly Read[],
  withTransactions: boolean,
  statementStart: string | null,
  firstDate: string | undefined,
  registrars: boolean,
): StatedFigure {
  const openings = read.filter((entry) => entry.opening);
  const lead = (withTransactions ? openings.find((entry) => entry.scheme.txns.length) : undefined) ?? openings[0];
  const date = withTransactions ? (statementStart ?? firstDate!) : lead.opening!.date;
  const units = Number(openings.reduce((sum, entry) => sum + entry.opening!.units, 0).toFixed(6));
  const amount = rupeesToPaise(openings.reduce((sum, entry) => sum + entry.opening!.amount, 0)) / 100;
  const description = withTransactions ? OPENING_DESCRIPTION : HOLDING_DESCRIPTION;
  const row: CasTransaction = { date, description, type: "opening", amount, units, price: amount / units, balance: units };
  return {
    kind: withTransactions ? "opening" : "holding",
    date,
    units,
    folio: lead.scheme.folio,
    ref: casSourceRef(lead.scheme, row, 0),
    perUnit: amount / units,
    nav: lead.scheme.nav,
    heldAt: registrars && !withTransactions && lead.scheme.nav ? lead.scheme.nav : null,
  };
}

/**
 * The schemes' transactions and their figures, one per folio when
 * `perFolio`, else one: with transactions in any scheme of the security,
 * the units held before the statement's first day (a scheme without
 * transactions held its units all through); without, the units held at the
 * end of the statement's day. One scheme alone gives exactly its opening row.
 */
export function groupRows(schemes: readonly CasScheme[], statementStart: string | null, perFolio: boolean): GroupRows {
  const read = schemes.map((scheme) => {
    const rows = casRowsWithOpening(scheme, statementStart);
    return { scheme, rows, opening: rows.length > scheme.txns.length ? rows[0] : null };
  });
  const transactions = read.flatMap(({ scheme, rows }) => transactionsOf(scheme, rows));
  const withTransactions = schemes.some((scheme) => scheme.txns.length > 0);
  const firstDate = schemes.flatMap((scheme) => scheme.txns.map((txn) => txn.date)).sort()[0];
  const byFolio = new Map<string, Read[]>();
  for (const entry of read) {
    const key = perFolio ? (entry.scheme.folio ?? "") : "";
    byFolio.set(key, [...(byFolio.get(key) ?? []), entry]);
  }
  const figures = [...byFolio.values()]
    .filter((entries) => entries.some((entry) => entry.opening))
    .map((entries) => figureOf(entries, withTransactions, statementStart, firstDate, perFolio));
  return { transactions, figures };
}
