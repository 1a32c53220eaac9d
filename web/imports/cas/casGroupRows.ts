// The rows one security of a statement brings. A statement can list one
// security more than once (a fund in two folios, a share in two demat
// accounts): their transactions go in each under its own reference, and
// together they state one figure of what was held.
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

/** A transaction with its reference, and the reference a copy stored before its wrapped description was read has. */
export type StatementTransaction = { scheme: CasScheme; row: CasTransaction; ref: string; legacyRef: string | null };

/** What the statement says was held, with what its row is written with. */
export type StatedFigure = StatedUnits & {
  ref: string;
  folio: string | null;
  /** The statement's cost of a unit, for units it adds. */
  perUnit: number;
  /** The statement's price, for units it takes away. */
  nav: number | null;
};

export type GroupRows = { transactions: StatementTransaction[]; figure: StatedFigure | null };

function transactionsOf(scheme: CasScheme, rows: CasTransaction[]): StatementTransaction[] {
  const indices = casDuplicateIndices(rows);
  const legacy = rows.map((row) => (row.firstLine ? { ...row, description: row.firstLine } : row));
  const legacyIndices = casDuplicateIndices(legacy);
  return rows.flatMap((row, i) =>
    row.type === "opening"
      ? []
      : [{ scheme, row, ref: casSourceRef(scheme, row, indices[i]), legacyRef: row.firstLine ? casSourceRef(scheme, legacy[i], legacyIndices[i]) : null }],
  );
}

/**
 * The schemes' transactions and their one figure: with transactions, the
 * units held before the statement's first day (a scheme of the group
 * without transactions held its units all through); without, the units held
 * at the end of the statement's day. One scheme alone gives exactly its
 * opening row.
 */
export function groupRows(schemes: readonly CasScheme[], statementStart: string | null): GroupRows {
  const read = schemes.map((scheme) => {
    const rows = casRowsWithOpening(scheme, statementStart);
    return { scheme, rows, opening: rows.length > scheme.txns.length ? rows[0] : null };
  });
  const transactions = read.flatMap(({ scheme, rows }) => transactionsOf(scheme, rows));
  const openings = read.filter((entry) => entry.opening);
  if (!openings.length) return { transactions, figure: null };

  const withTransactions = schemes.some((scheme) => scheme.txns.length > 0);
  const lead = (withTransactions ? openings.find((entry) => entry.scheme.txns.length) : undefined) ?? openings[0];
  const firstDates = schemes.flatMap((scheme) => scheme.txns.map((txn) => txn.date)).sort();
  const date = withTransactions ? (statementStart ?? firstDates[0]) : lead.opening!.date;
  const units = Number(openings.reduce((sum, entry) => sum + entry.opening!.units, 0).toFixed(6));
  const amount = rupeesToPaise(openings.reduce((sum, entry) => sum + entry.opening!.amount, 0)) / 100;
  const description = withTransactions ? OPENING_DESCRIPTION : HOLDING_DESCRIPTION;
  const row: CasTransaction = { date, description, type: "opening", amount, units, price: amount / units, balance: units };
  return {
    transactions,
    figure: {
      kind: withTransactions ? "opening" : "holding",
      date,
      units,
      ref: casSourceRef(lead.scheme, row, 0),
      folio: lead.scheme.folio,
      perUnit: amount / units,
      nav: lead.scheme.nav,
    },
  };
}
