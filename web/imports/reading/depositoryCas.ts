// The depositories' statement (NSDL or CDSL): a month-end snapshot of demat
// holdings and fund units, one row per holding, no transactions.
import { holdsFigures } from "./casPatterns";
import { casInvestor, casPeriod } from "./casText";
import type { CasScheme, CasSchemeKind, CasStatement } from "./casTypes";
import { type DepositoryColumn, depositoryColumns, depositoryFigures } from "./depositoryColumns";
import { depositoryFiguresAgree } from "./depositoryRowCheck";
import { withoutPageFurniture } from "./pageFurniture";
import { parseSignedNumber } from "./signedNumber";

const fundSection = /Mutual Fund Folios|Mutual Fund Units held|\(F\)\s*$/i;
const dematSection = /^(Equities|Equity Shares|Exchange Traded|Demat|Bonds|Corporate Bonds|Government Securities)\b/i;
const debtSection = /^(Bonds|Corporate Bonds|Government Securities)\b/i;
const etfSection = /^Exchange Traded\b/i;
// "Mutual Funds (M)": fund units in the demat account, beside its shares.
const dematFundSection = /^Mutual Funds?\s*\(M\)/i;
// "NSDL Demat Account", "CDSL Demat Account": a heading of its own above the account's tables.
const dematAccount = /\b(?:NSDL|CDSL)?\s*Demat Account\b/i;
// A holding's ISIN stands first or after its name, as the table prints it.
const holdingIsin = /(?:^|\s)(IN[A-Z0-9]{10})(?=\s|$)/;
const anyIsin = /\bIN[A-Z0-9]{10}\b/;
const figureToken = /^\(?-?[\d,]*\d(?:\.\d+)?\)?$/;
// A holding's row prints at least its units and its value; a line with its
// ISIN and less (an opening balance in a list of transactions) is another
// table's.
const looksLikeHolding = (rest: string) => rest.split(" ").filter((token) => figureToken.test(token)).length >= 2;
// One printed figure: "10", "1,008.60", "(2,750.00)". "7.18%" is a coupon, not a figure.
const figure = /^\(?-?[\d,]*\d(?:\.\d+)?\)?$/;
const decimalFigure = /\d\.\d/;
const trailingFolio = /\s(\d{5,}(?:\/\d+)?)\s*$/;
const exchangeTraded = /ETF|BEES|EXCHANGE TRADED/i;
const coupon = /\d(?:\.\d+)?\s*%/;
// A share's ISIN: issuer type E (9 for partly paid shares) and security type 01.
const shareIsin = /^IN[E9][A-Z0-9]{4}01/;

export const SNAPSHOT_WARNING =
  "Depository statements are snapshots: holdings are imported at their statement value as cost, so XIRR starts from the statement date.";
export const NO_HOLDINGS_WARNING = "No holdings rows were recognised in this statement.";

export const unreadRowWarning = (isin: string, line: string) =>
  `${isin}: the row "${line}" couldn't be read, so this holding was not imported and is left as the ledger has it.`;
export const disagreeingRowWarning = (isin: string, name: string, units: number, nav: number, value: number) =>
  `${name} (${isin}): ${units} units at ${nav} don't make the printed value ${value}, so this holding was not imported and is left as the ledger has it.`;

type Section = "demat" | "etf" | "debt" | "mf";

type HoldingRow = {
  name: string;
  folio?: string | null;
  units: number;
  nav: number | null;
  cost: number | null;
  value: number | null;
  printed: { units: string | null; nav: string | null };
};

/**
 * Splits the text after the ISIN into the name and the number columns: the
 * columns are the run of numbers around the line's last decimal figure, from
 * its first decimal figure on, so a coupon or a year inside the name stays
 * there. A quantity printed without decimals stands just before the price
 * and the value.
 */
function readByPosition(rest: string, section: Section): HoldingRow | null {
  const tokens = rest.split(" ");
  const isFigure = (i: number) => i >= 0 && i < tokens.length && figure.test(tokens[i]);
  let last = tokens.length - 1;
  while (last >= 0 && !(isFigure(last) && decimalFigure.test(tokens[last]))) last--;
  if (last < 0) return null;
  let start = last;
  while (isFigure(start - 1)) start--;
  let end = last + 1;
  while (isFigure(end)) end++;
  const run = tokens.slice(start, end);
  const firstDecimal = run.findIndex((token) => decimalFigure.test(token));
  const lead = run.slice(0, firstDecimal);
  let columns = run.slice(firstDecimal);
  const nameTokens = tokens.slice(0, start);
  if (section !== "mf" && columns.length === 2 && lead.length > 0) {
    nameTokens.push(...lead.slice(0, -1));
    columns = [lead[lead.length - 1], ...columns];
  } else {
    nameTokens.push(...lead);
  }
  const numbers = columns.map(parseSignedNumber).filter(Number.isFinite);
  if (numbers.length < 2) return null;
  const name = nameTokens.join(" ").trim();
  if (section === "mf" && numbers.length >= 4) {
    const [units, nav, cost, value] = numbers;
    return { name, units, nav, cost, value, printed: { units: columns[0], nav: columns[1] } };
  }
  const printed = { units: columns[0], nav: columns[columns.length - 2] };
  return { name, units: numbers[0], nav: numbers[numbers.length - 2], cost: null, value: numbers[numbers.length - 1], printed };
}

/** A fund's units held in demat are the fund's, as the registrar's are; an exchange-traded fund's are traded like shares. */
function holdingKind(section: Section, isin: string, name: string): CasSchemeKind {
  if (section === "mf") return "mf";
  if (section === "etf" || exchangeTraded.test(name)) return "etf";
  if (isin.startsWith("INF")) return "mf";
  if (section === "debt" || coupon.test(name) || !shareIsin.test(isin)) return "bond";
  return "stock";
}

const displayName = (raw: string) => raw.replace(/[#*]/g, "").replace(/\s+/g, " ").trim();

const isSectionLine = (line: string) => fundSection.test(line) || dematSection.test(line) || dematAccount.test(line) || dematFundSection.test(line);

/**
 * A line under a holding that only goes on with its name, as a statement
 * wraps a long name in its column: no ISIN, no figures, no label, and not a
 * heading of its own.
 */
function continuesName(line: string): boolean {
  return (
    line !== "" &&
    !anyIsin.test(line) &&
    !holdsFigures(line) &&
    !line.includes(":") &&
    !depositoryColumns(line) &&
    !isSectionLine(line)
  );
}

/** A section heading or a row of column headings is the statement's own, even where a continued table prints it again. */
const ownHeading = (line: string) => isSectionLine(line) || depositoryColumns(line) !== null;

const agrees = (row: HoldingRow | null): row is HoldingRow => row !== null && depositoryFiguresAgree(row.units, row.nav, row.value, row.printed.nav);

/**
 * The row under its table's headings when they are known and it fits them
 * with figures that agree, else by the position of its figures when those
 * agree; null when neither reading holds.
 */
function readHolding(rest: string, section: Section, columns: readonly DepositoryColumn[] | null): HoldingRow | null {
  const figures = columns ? depositoryFigures(rest, columns) : null;
  const underHeadings = figures && { ...figures };
  if (agrees(underHeadings)) return underHeadings;
  const byPosition = readByPosition(rest, section);
  return agrees(byPosition) ? byPosition : null;
}

/** What a row that was not taken says in the warnings: its own figures where it has them. */
function unreadWarning(isin: string, line: string, rest: string, section: Section, columns: readonly DepositoryColumn[] | null): string {
  const figures = (columns && depositoryFigures(rest, columns)) ?? readByPosition(rest, section);
  if (figures && figures.nav !== null && figures.value !== null && figures.units > 0) {
    return disagreeingRowWarning(isin, displayName(figures.name) || isin, figures.units, figures.nav, figures.value);
  }
  return unreadRowWarning(isin, line);
}

/**
 * The holdings of a depository statement, valued on the statement's last
 * day. A holding row whose figures cannot be placed or do not agree takes
 * every row of its ISIN out of the statement, since a part of a holding
 * would read as a sale of the rest; it is named in the warnings and its
 * ISIN listed in `unread`.
 */
export function parseDepositoryCas(lines: string[]): CasStatement {
  const period = casPeriod(lines);
  const schemes: CasScheme[] = [];
  const unread = new Map<string, string>();
  let section: Section = "demat";
  let columns: DepositoryColumn[] | null = null;
  let lastFolio: string | null = null;
  // The holding a continuation line would complete, with its name as printed.
  let open: { scheme: CasScheme; section: Section; rawName: string } | null = null;

  for (const raw of withoutPageFurniture(lines, ownHeading)) {
    const line = raw.replace(/\s+/g, " ").trim();
    const before = section;
    if (fundSection.test(line)) section = "mf";
    else if (dematSection.test(line)) section = debtSection.test(line) ? "debt" : etfSection.test(line) ? "etf" : "demat";
    else if (dematAccount.test(line) || dematFundSection.test(line)) section = "demat";
    // A fund table and a demat table never share their headings.
    if ((before === "mf") !== (section === "mf")) columns = null;
    columns = depositoryColumns(line) ?? columns;
    const match = holdingIsin.exec(line);
    if (!match) {
      if (open && continuesName(line)) {
        open.rawName = `${open.rawName} ${line}`;
        open.scheme.name = displayName(open.rawName);
        open.scheme.kind = holdingKind(open.section, open.scheme.isin, open.rawName);
      } else {
        open = null;
      }
      continue;
    }
    open = null;
    const isin = match[1];
    const rest = `${line.slice(0, match.index)} ${line.slice(match.index + match[0].length)}`.trim();
    const row = readHolding(rest, section, columns);
    if (!row) {
      if (looksLikeHolding(rest) && !unread.has(isin)) unread.set(isin, unreadWarning(isin, line, rest, section, columns));
      continue;
    }
    const folio = row.folio === undefined ? trailingFolio.exec(row.name) : null;
    if (folio) {
      row.name = row.name.slice(0, folio.index);
      lastFolio = folio[1];
    }
    if (row.folio) lastFolio = row.folio;
    if (!(row.units > 0)) continue;
    const kind = holdingKind(section, isin, row.name);
    const scheme: CasScheme = {
      kind,
      name: displayName(row.name),
      isin,
      folio: section === "mf" ? lastFolio : null,
      registrar: null,
      nominees: [],
      txns: [],
      openingUnits: 0,
      closingUnits: row.units,
      nav: row.nav,
      navDate: period.to,
      // A fund's cost is the statement's, in demat as with its registrar; a share's is its value on the day.
      cost: kind === "mf" ? row.cost : null,
      value: row.value,
    };
    schemes.push(scheme);
    open = { scheme, section, rawName: row.name };
  }

  const taken = schemes.filter((scheme) => !unread.has(scheme.isin));
  return {
    format: "NSDL_CDSL",
    investor: casInvestor(lines),
    period,
    schemes: taken,
    warnings: [taken.length ? SNAPSHOT_WARNING : NO_HOLDINGS_WARNING, ...unread.values()],
    ...(unread.size ? { unread: [...unread.keys()] } : {}),
  };
}
