// The registrars' statement (CAMS and KFintech together): folios, each with
// its schemes and every transaction of the period.
import { parseDayFirstDate } from "../../format";
import { amountLine, isinPattern, STATEMENT_DATE, threeNumberLine, transactionLine } from "./casPatterns";
import { casInvestor, casPeriod, casSchemeName, casTxnType } from "./casText";
import type { CasScheme, CasStatement, CasTransaction } from "./casTypes";
import { parseSignedNumber } from "./signedNumber";

const folioLine = /Folio No\s*:\s*([0-9A-Za-z/ ]+?)(?:\s+(?:PAN|KYC|Nominee)\b|$)/i;
const nomineeLine = /Nominee\s*1\s*:/i;
const nomineeNames = /Nominee\s*\d\s*:\s*(.*?)(?=\s*Nominee\s*\d\s*:|$)/gi;
const registrarLabel = /Registrar\s*:\s*(\w+)/i;
const openingBalance = /Opening Unit Balance\s*:\s*([\d,]+\.\d+)/i;
const closingBalance = /Closing Unit Balance\s*:\s*([\d,]+\.\d+)/i;
const closingNav = new RegExp(String.raw`NAV on (${STATEMENT_DATE})\s*:\s*INR\s*([\d,]+\.\d+)`, "i");
const closingCost = /(?:Total )?Cost Value\s*:\s*(?:INR\s*)?([\d,]+\.\d+)/i;
// Bounded like a date and a label, so a long line cannot make each
// "Market Value on" scan to its end.
const closingValue = /Market Value on .{0,100}?:\s*INR\s*([\d,]+\.\d+)/i;
const payoutWords = /idcw|dividend/i;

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

/** Applies one collapsed line to the scheme being read. */
function readSchemeLine(scheme: CasScheme, line: string): void {
  const opening = openingBalance.exec(line);
  if (opening) {
    scheme.openingUnits = parseSignedNumber(opening[1]);
    return;
  }
  if (/Closing Unit Balance/i.test(line)) {
    readClosing(scheme, line);
    return;
  }
  const txn = transactionLine.exec(line);
  if (txn) {
    const date = parseDayFirstDate(txn[1]);
    if (!date) return;
    const units = parseSignedNumber(txn[4]);
    const amount = Math.abs(parseSignedNumber(txn[3]));
    scheme.txns.push({
      date,
      description: txn[2].trim(),
      type: casTxnType(txn[2], units),
      amount: units < 0 ? -amount : amount,
      units,
      price: Math.abs(parseSignedNumber(txn[5])),
      balance: parseSignedNumber(txn[6]),
    });
    return;
  }
  const three = threeNumberLine.exec(line);
  const bonus = three ? bonusRow(scheme, three) : null;
  if (bonus) {
    scheme.txns.push(bonus);
    return;
  }
  const dated = amountLine.exec(line);
  const payout = dated ? payoutRow(dated) : null;
  if (payout) scheme.txns.push(payout);
}

function unitWarnings(scheme: CasScheme): string[] {
  const warnings: string[] = [];
  const sum = scheme.txns.reduce((total, txn) => total + txn.units, scheme.openingUnits);
  if (scheme.closingUnits !== 0 && Math.abs(scheme.closingUnits - sum) > 0.01) {
    warnings.push(
      `${scheme.name} (${scheme.folio ?? "null"}): transactions add up to ${sum.toFixed(3)} units but the statement says ${scheme.closingUnits.toFixed(3)}.`,
    );
  }
  if (scheme.openingUnits > 0) {
    warnings.push(
      `${scheme.name}: statement starts mid-way (opening ${scheme.openingUnits.toFixed(3)} units). Download a "since inception" CAS for exact XIRR; cost is estimated.`,
    );
  }
  return warnings;
}

/** Every scheme of a registrars' statement with its transactions, in statement order. */
export function parseCamsKfinCas(lines: string[]): CasStatement {
  const schemes: CasScheme[] = [];
  let folio: string | null = null;
  let nominees: string[] = [];
  let scheme: CasScheme | null = null;
  const close = () => {
    if (scheme) schemes.push(scheme);
    scheme = null;
  };

  for (const raw of lines) {
    const line = raw.replace(/\s+/g, " ").trim();
    if (!line) continue;
    const folioMatch = folioLine.exec(line);
    if (folioMatch) {
      close();
      folio = folioMatch[1].replace(/\s+/g, "");
      nominees = [];
      continue;
    }
    if (nomineeLine.test(line)) {
      nominees = [...line.matchAll(nomineeNames)].map((match) => match[1].trim()).filter(Boolean);
      if (scheme) scheme.nominees = nominees;
      continue;
    }
    const isin = isinPattern.exec(line);
    if (isin && !transactionLine.test(line)) {
      close();
      scheme = newScheme(line, isin[1], folio, nominees);
      continue;
    }
    if (scheme) readSchemeLine(scheme, line);
  }
  close();

  return {
    format: "CAMS_KFIN",
    investor: casInvestor(lines),
    period: casPeriod(lines),
    schemes,
    warnings: schemes.flatMap(unitWarnings),
  };
}
