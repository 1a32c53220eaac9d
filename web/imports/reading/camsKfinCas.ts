// The registrars' statement (CAMS and KFintech together): folios, each with
// its schemes and every transaction of the period.
import { formatDate, formatNumber, parseDayFirstDate } from "../../format";
import { amountLine, holdsFigures, isinPattern, STATEMENT_DATE, threeNumberLine, transactionLine } from "./casPatterns";
import { casInvestor, casPeriod, casSchemeName, casTxnType } from "./casText";
import type { CasScheme, CasStatement, CasTransaction } from "./casTypes";
import { withoutPageFurniture } from "./pageFurniture";
import { parseSignedNumber } from "./signedNumber";

const folioLine = /Folio No\s*:\s*([0-9A-Za-z/ ]+?)(?:\s+(?:PAN|KYC|Nominee)\b|$)/i;
const nomineeLine = /Nominee\s*1\s*:/i;
const nomineeNames = /Nominee\s*\d\s*:\s*(.*?)(?=\s*Nominee\s*\d\s*:|$)/gi;
const registrarLabel = /Registrar\s*:\s*(\w+)/i;
// The label ends the scheme line and its value stands at the end of the
// line below, in the label's column.
const bareRegistrarLabel = /Registrar\s*:\s*$/i;
const registrarAtEnd = /\s*\b(CAMS|KFINTECH|KFIN|KARVY)$/i;
const openingBalance = /Opening Unit Balance\s*:\s*([\d,]+\.\d+)/i;
const closingBalance = /Closing Unit Balance\s*:\s*([\d,]+\.\d+)/i;
const closingNav = new RegExp(String.raw`NAV on (${STATEMENT_DATE})\s*:\s*INR\s*([\d,]+\.\d+)`, "i");
const closingCost = /(?:Total )?Cost Value\s*:\s*(?:INR\s*)?([\d,]+\.\d+)/i;
// Bounded like a date and a label, so a long line cannot make each
// "Market Value on" scan to its end.
const closingValue = /Market Value on .{0,100}?:\s*INR\s*([\d,]+\.\d+)/i;
const payoutWords = /idcw|dividend/i;
// Charges the registrar prints on a line of their own under the row they
// belong to ("*** Stamp Duty ***", "*** STT Paid ***", "*** TDS on Above ***").
const chargeKinds = [
  { kind: "stamp duty", pattern: /stamp\s*duty/i },
  { kind: "STT", pattern: /\bSTT\b|securities transaction tax/i },
  { kind: "TDS", pattern: /\bTDS\b|tax deducted/i },
] as const;
const leadingDate = new RegExp(String.raw`^${STATEMENT_DATE}\b`);
const tableHeading = /^Date\b/i;
const advisorLabel = /\(Advisor:.*?\)/gi;

// A bonus row's units must bring the running balance to the printed one
// within rounding; otherwise the three numbers mean something else.
const BONUS_BALANCE_TOLERANCE = 0.002;

function newScheme(line: string, isin: string, folio: string | null, nominees: string[]): CasScheme {
  return {
    kind: "mf",
    name: casSchemeName(line),
    isin: isin.toUpperCase(),
    folio,
    registrar: registrarLabel.exec(line)?.[1] ?? null,
    nominees,
    txns: [],
    openingUnits: 0,
    closingUnits: 0,
    nav: null,
    navDate: null,
    cost: null,
    value: null,
  };
}

function readClosing(scheme: CasScheme, line: string): void {
  const units = closingBalance.exec(line);
  if (units) scheme.closingUnits = parseSignedNumber(units[1]);
  const nav = closingNav.exec(line);
  if (nav) {
    scheme.navDate = parseDayFirstDate(nav[1]);
    scheme.nav = parseSignedNumber(nav[2]);
  }
  const cost = closingCost.exec(line);
  if (cost) scheme.cost = parseSignedNumber(cost[1]);
  const value = closingValue.exec(line);
  if (value) scheme.value = parseSignedNumber(value[1]);
}

function previousBalance(scheme: CasScheme): number {
  for (let i = scheme.txns.length - 1; i >= 0; i--) {
    const balance = scheme.txns[i].balance;
    if (balance != null) return balance;
  }
  return scheme.openingUnits;
}

function bonusRow(scheme: CasScheme, match: RegExpExecArray): CasTransaction | null {
  const date = parseDayFirstDate(match[1]);
  const units = parseSignedNumber(match[3]);
  const balance = parseSignedNumber(match[5]);
  if (!date || !(units > 0) || !(Math.abs(previousBalance(scheme) + units - balance) < BONUS_BALANCE_TOLERANCE)) return null;
  const described = casTxnType(match[2], units);
  return {
    date,
    description: match[2].trim(),
    type: described === "buy" || described === "sip" ? "bonus" : described,
    amount: 0,
    units,
    price: Math.abs(parseSignedNumber(match[4])),
    balance,
  };
}

type Charge = { kind: (typeof chargeKinds)[number]["kind"]; date: string; amount: number; kept: boolean };

/** A charge's own line; a dividend that names its tax ("IDCW Paid (TDS deducted)") is the dividend. */
function chargeOf(match: RegExpExecArray): Omit<Charge, "kept"> | null {
  const date = parseDayFirstDate(match[1]);
  const description = match[2].trim();
  const kind = chargeKinds.find((charge) => charge.pattern.test(description))?.kind;
  if (!date || !kind || (payoutWords.test(description) && !description.startsWith("*"))) return null;
  return { kind, date, amount: Math.abs(parseSignedNumber(match[3])) };
}

/**
 * TDS goes with the dividend it was taken from, the row above it on its
 * day: what the dividend paid out is what was left. Other charges have no
 * place in the ledger's rows.
 */
function keepCharge(scheme: CasScheme, charge: Omit<Charge, "kept">): boolean {
  const above = scheme.txns[scheme.txns.length - 1];
  if (charge.kind !== "TDS" || above?.type !== "dividend" || above.date !== charge.date) return false;
  above.tds = Number(((above.tds ?? 0) + charge.amount).toFixed(2));
  return true;
}

function payoutRow(match: RegExpExecArray): CasTransaction | null {
  const date = parseDayFirstDate(match[1]);
  const description = match[2];
  if (!date || !payoutWords.test(description) || /reinvest/i.test(description)) return null;
  return {
    date,
    description: description.trim(),
    type: "dividend",
    amount: -Math.abs(parseSignedNumber(match[3])),
    units: 0,
    price: null,
    balance: null,
  };
}

/**
 * Applies one collapsed line to the scheme being read: "row" when it added a
 * transaction, "read" when it was some other line of the scheme, "other"
 * when it fits none of them. A charge line is added to `charges`.
 */
function readSchemeLine(scheme: CasScheme, line: string, charges: Charge[], openings: Set<CasScheme>): "row" | "read" | "other" {
  const opening = openingBalance.exec(line);
  if (opening) {
    scheme.openingUnits = parseSignedNumber(opening[1]);
    openings.add(scheme);
    return "read";
  }
  if (/Closing Unit Balance/i.test(line)) {
    readClosing(scheme, line);
    return "read";
  }
  const txn = transactionLine.exec(line);
  if (txn) {
    const date = parseDayFirstDate(txn[1]);
    if (!date) return "read";
    const units = parseSignedNumber(txn[4]);
    const amount = Math.abs(parseSignedNumber(txn[3]));
    scheme.txns.push({
      date,
      description: txn[2].trim(),
      type: casTxnType(txn[2], units),
      // A row of no money (a transmission) is 0, not −0.
      amount: units < 0 && amount > 0 ? -amount : amount,
      units,
      price: Math.abs(parseSignedNumber(txn[5])),
      balance: parseSignedNumber(txn[6]),
    });
    return "row";
  }
  const three = threeNumberLine.exec(line);
  const bonus = three ? bonusRow(scheme, three) : null;
  if (bonus) {
    scheme.txns.push(bonus);
    return "row";
  }
  const dated = amountLine.exec(line);
  const charge = dated ? chargeOf(dated) : null;
  if (charge) {
    charges.push({ ...charge, kept: keepCharge(scheme, charge) });
    return "read";
  }
  const payout = dated ? payoutRow(dated) : null;
  if (payout) scheme.txns.push(payout);
  return payout ? "row" : dated || three || leadingDate.test(line) ? "read" : "other";
}

/** A line that can only go on with the text above it: no date, no figures, no ISIN, no table heading. */
function continuesText(line: string): boolean {
  return !leadingDate.test(line) && !holdsFigures(line) && !isinPattern.test(line) && !tableHeading.test(line);
}

/** The statement wrapped the last row's description onto this line. */
function continueDescription(row: CasTransaction, line: string): void {
  row.description = `${row.description} ${line}`;
  if (row.type === "dividend") return;
  const described = casTxnType(row.description, row.units);
  row.type = row.type === "bonus" && (described === "buy" || described === "sip") ? "bonus" : described;
}

/**
 * The statement wrapped the scheme line in its column: the name goes on
 * here, and the registrar label may stand here instead of above. Text that
 * closes an advisor bracket left open above is not part of the name.
 */
function continueScheme(scheme: CasScheme, source: { name: string; tail: string }, line: string): void {
  let text = line;
  const value = scheme.registrar == null && bareRegistrarLabel.test(source.tail) ? registrarAtEnd.exec(text) : null;
  if (value) {
    scheme.registrar = value[1];
    text = text.slice(0, value.index);
  }
  scheme.registrar ??= registrarLabel.exec(text)?.[1] ?? null;
  text = text.replace(new RegExp(registrarLabel.source, "gi"), " ").replace(advisorLabel, " ");
  const unclosed = (source.tail.match(/\(/g)?.length ?? 0) > (source.tail.match(/\)/g)?.length ?? 0);
  if (unclosed && text.includes(")")) text = text.slice(text.indexOf(")") + 1);
  source.tail = "";
  if (!text.trim()) return;
  source.name = `${source.name} ${text.trim()}`;
  scheme.name = casSchemeName(source.name);
}

const listed = (parts: string[]) => (parts.length > 1 ? `${parts.slice(0, -1).join(", ")} and ${parts[parts.length - 1]}` : parts[0]);

/** The rows that count for nothing, named: the preview says why the holding does not show them. */
function voidRowWarnings(scheme: CasScheme): string[] {
  const rows = scheme.txns.filter((txn) => txn.type === "reversal" || txn.type === "rejected");
  if (!rows.length) return [];
  const what = rows.map(
    (txn) => `"${txn.description}" on ${formatDate(txn.date)} ${txn.type === "reversal" ? "cancels the row it reverses" : "puts no money in"}`,
  );
  const stay = rows.length === 1 ? "It stays on the holding's page and counts" : "They stay on the holding's page and count";
  return [`${scheme.name}: ${what.join("; ")}. ${stay} for no units, cost or gain.`];
}

const carriedOut = (txn: CasTransaction) => txn.type === "transmission_out" || txn.type === "merger_out";

/**
 * Units passed on at a death or in a merger, named: they leave without a
 * sale. Where the cost of those that arrive comes from depends on the
 * ledger, so the preview says that.
 */
function carriedRowWarnings(scheme: CasScheme): string[] {
  const rowText = (txn: CasTransaction) => `"${txn.description}" on ${formatDate(txn.date)} (${formatNumber(Math.abs(txn.units), 3)} units)`;
  const out = scheme.txns.filter(carriedOut);
  return out.length ? [`${scheme.name}: ${out.map(rowText).join("; ")} passes units on without a sale: no gain or loss is counted.`] : [];
}

/** "stamp duty ₹2.50 (10 Apr 2023)"; one kind's lines together: "stamp duty ₹3.00 (12 lines, 5 Apr 2023 to 5 Mar 2024)". */
function chargeTotals(charges: readonly Charge[]): string[] {
  return chargeKinds.flatMap(({ kind }) => {
    const lines = charges.filter((charge) => charge.kind === kind);
    if (!lines.length) return [];
    const total = lines.reduce((sum, charge) => sum + charge.amount, 0);
    const dates = lines.map((charge) => charge.date).sort();
    const when = lines.length === 1 ? formatDate(dates[0]) : `${lines.length} lines, ${formatDate(dates[0])} to ${formatDate(dates[dates.length - 1])}`;
    return [`${kind} ₹${formatNumber(total, 2)} (${when})`];
  });
}

function chargeWarnings(scheme: CasScheme, charges: readonly Charge[]): string[] {
  const dropped = chargeTotals(charges.filter((charge) => !charge.kept));
  const kept = charges.filter((charge) => charge.kept);
  return [
    ...(dropped.length
      ? [`${scheme.name}: ${listed(dropped)} ${dropped.length === 1 ? "is a charge, not a row of its own" : "are charges, not rows of their own"}.`]
      : []),
    ...(kept.length
      ? [`${scheme.name}: ${chargeTotals(kept)[0]} ${kept.length === 1 ? "is taken off the dividend it was deducted from" : "is taken off the dividends it was deducted from"}.`]
      : []),
  ];
}

/**
 * A summary statement prints each scheme's closing balance and no
 * transaction table: its figures are balances on the statement's day.
 */
export const SUMMARY_WARNING =
  "This is a summary statement: it gives each holding's balance only, so its holdings are added as held on the statement date and returns start from that date.";

/** A scheme printed with its closing balance only: no opening line and no rows. */
const balanceOnly = (scheme: CasScheme, openings: ReadonlySet<CasScheme>) => !scheme.txns.length && !openings.has(scheme);

function unitWarnings(scheme: CasScheme, openings: ReadonlySet<CasScheme>): string[] {
  const warnings: string[] = [];
  // A balance alone adds up to itself: there is nothing to check it against.
  if (balanceOnly(scheme, openings)) return warnings;
  const sum = scheme.txns.reduce((total, txn) => total + txn.units, scheme.openingUnits);
  if (scheme.closingUnits !== 0 && Math.abs(scheme.closingUnits - sum) > 0.01) {
    warnings.push(
      `${scheme.name} (${scheme.folio ?? "null"}): transactions add up to ${formatNumber(sum, 3)} units but the statement says ${formatNumber(scheme.closingUnits, 3)}.`,
    );
  }
  if (scheme.openingUnits > 0) {
    warnings.push(
      `${scheme.name}: statement starts mid-way (opening ${formatNumber(scheme.openingUnits, 3)} units). Download a "since inception" CAS for exact XIRR; cost is estimated.`,
    );
  }
  return warnings;
}

/** A folio, nominee or scheme line is the statement's own, even where a page repeats it at its top. */
const ownHeading = (line: string) => folioLine.test(line) || nomineeLine.test(line) || isinPattern.test(line);

/** Every scheme of a registrars' statement with its transactions, in statement order. */
export function parseCamsKfinCas(lines: string[]): CasStatement {
  const schemes: CasScheme[] = [];
  const charges = new Map<CasScheme, Charge[]>();
  const openings = new Set<CasScheme>();
  let folio: string | null = null;
  let nominees: string[] = [];
  let scheme: CasScheme | null = null;
  const close = () => {
    if (scheme) schemes.push(scheme);
    scheme = null;
  };

  // What a continuation line would go on with: the scheme line just read, or
  // the row just added.
  let continuing: { scheme: { name: string; tail: string } } | { row: CasTransaction } | null = null;

  for (const raw of withoutPageFurniture(lines, ownHeading)) {
    const line = raw.replace(/\s+/g, " ").trim();
    if (!line) continue;
    const folioMatch = folioLine.exec(line);
    if (folioMatch) {
      close();
      folio = folioMatch[1].replace(/\s+/g, "");
      nominees = [];
      continuing = null;
      continue;
    }
    if (nomineeLine.test(line)) {
      nominees = [...line.matchAll(nomineeNames)].map((match) => match[1].trim()).filter(Boolean);
      if (scheme) scheme.nominees = nominees;
      continuing = null;
      continue;
    }
    const isin = isinPattern.exec(line);
    if (isin && !transactionLine.test(line)) {
      close();
      scheme = newScheme(line, isin[1], folio, nominees);
      charges.set(scheme, []);
      const isinAt = line.search(/ISIN\s*:/i);
      continuing = { scheme: { name: line.slice(0, isinAt), tail: line.slice(isinAt) } };
      continue;
    }
    if (!scheme) continue;
    const read = readSchemeLine(scheme, line, charges.get(scheme)!, openings);
    if (read === "row") {
      continuing = { row: scheme.txns[scheme.txns.length - 1] };
    } else if (read === "other" && continuing && continuesText(line)) {
      if ("row" in continuing) {
        if (line.includes(":")) continuing = null;
        else continueDescription(continuing.row, line);
      } else {
        continueScheme(scheme, continuing.scheme, line);
      }
    } else {
      continuing = null;
    }
  }
  close();

  return {
    format: "CAMS_KFIN",
    investor: casInvestor(lines),
    period: casPeriod(lines),
    schemes,
    warnings: [
      ...(schemes.length && schemes.every((read) => balanceOnly(read, openings)) ? [SUMMARY_WARNING] : []),
      ...schemes.flatMap((read) => [...unitWarnings(read, openings), ...voidRowWarnings(read), ...carriedRowWarnings(read), ...chargeWarnings(read, charges.get(read)!)]),
    ],
  };
}
