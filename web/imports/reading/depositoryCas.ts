// The depositories' statement (NSDL or CDSL): a month-end snapshot of demat
// holdings and fund units, one row per holding, no transactions.
import { casInvestor, casPeriod } from "./casText";
import type { CasScheme, CasSchemeKind, CasStatement } from "./casTypes";
import { parseSignedNumber } from "./signedNumber";

const fundSection = /Mutual Fund Folios|Mutual Fund Units held|\(F\)\s*$/i;
const dematSection = /^(Equities|Equity Shares|Exchange Traded|Demat|Bonds|Corporate Bonds|Government Securities)\b/i;
const holdingLine = /^(IN[A-Z0-9]{10})\s+(.*)$/;
const firstDecimal = /\s\(?-?[\d,]+\.\d+/;
const anyNumber = /\(?-?[\d,]*\d(?:\.\d+)?\)?/g;
const trailingFolio = /\s(\d{5,}(?:\/\d+)?)\s*$/;
// A quantity printed without decimals stays at the end of the name, before
// the price and the value.
const trailingWholeNumber = /\s(\d[\d,]*)$/;
const exchangeTraded = /ETF|BEES/i;

export const SNAPSHOT_WARNING =
  "Depository statements are snapshots: holdings are imported at their statement value as cost, so XIRR starts from the statement date.";
export const NO_HOLDINGS_WARNING = "No holdings rows were recognised in this statement.";

type Section = "demat" | "mf";

type HoldingRow = { name: string; units: number; nav: number | null; cost: number | null; value: number | null };

function readHolding(rest: string, section: Section): HoldingRow | null {
  const first = firstDecimal.exec(rest);
  if (!first) return null;
  let name = rest.slice(0, first.index).trim();
  const figures = rest.slice(first.index).match(anyNumber) ?? [];
  let numbers = figures.map(parseSignedNumber).filter(Number.isFinite);
  if (numbers.length < 2) return null;

  const wholeQuantity = trailingWholeNumber.exec(name);
  if (section === "demat" && wholeQuantity && numbers.length === 2 && figures.every((text) => text.includes("."))) {
    name = name.slice(0, wholeQuantity.index).trim();
    numbers = [parseSignedNumber(wholeQuantity[1]), ...numbers];
  }

  if (section === "mf" && numbers.length >= 4) {
    const [units, nav, cost, value] = numbers;
    return { name, units, nav, cost, value };
  }
  return { name, units: numbers[0], nav: numbers[numbers.length - 2], cost: null, value: numbers[numbers.length - 1] };
}

function holdingKind(section: Section, isin: string, name: string): CasSchemeKind {
  if (section === "mf") return "mf";
  if (exchangeTraded.test(name)) return "etf";
  return isin.startsWith("INE") ? "stock" : "bond";
}

/** The holdings of a depository statement, valued on the statement's last day. */
export function parseDepositoryCas(lines: string[]): CasStatement {
  const period = casPeriod(lines);
  const schemes: CasScheme[] = [];
  let section: Section = "demat";
  let lastFolio: string | null = null;

  for (const raw of lines) {
    const line = raw.replace(/\s+/g, " ").trim();
    if (fundSection.test(line)) section = "mf";
    else if (dematSection.test(line)) section = "demat";
    const match = holdingLine.exec(line);
    if (!match) continue;
    const isin = match[1];
    const row = readHolding(match[2], section);
    if (!row) continue;
    const folio = trailingFolio.exec(row.name);
    if (folio) {
      row.name = row.name.slice(0, folio.index);
      lastFolio = folio[1];
    }
    if (!(row.units > 0)) continue;
    schemes.push({
      kind: holdingKind(section, isin, row.name),
      name: row.name.replace(/[#*]/g, "").trim(),
      isin,
      folio: section === "mf" ? lastFolio : null,
      registrar: null,
      nominees: [],
      txns: [],
      openingUnits: 0,
      closingUnits: row.units,
      nav: row.nav,
      navDate: period.to,
      cost: row.cost,
      value: row.value,
    });
  }

  return {
    format: "NSDL_CDSL",
    investor: casInvestor(lines),
    period,
    schemes,
    warnings: [schemes.length ? SNAPSHOT_WARNING : NO_HOLDINGS_WARNING],
  };
}
