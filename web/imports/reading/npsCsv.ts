// The pension statement as Protean's CSV, or that CSV saved as a
// spreadsheet: label cells in the first column, figures beside them.
import { parseDayFirstDate } from "../../format";
import { STATEMENT_DATE } from "./casPatterns";
import {
  finishNpsStatement,
  isNpsStatement,
  looksLikeNpsDate,
  NO_PRAN,
  NO_VALUATION_DATE,
  NOT_AN_NPS_STATEMENT,
  npsContributionDate,
  npsSchemeInfo,
  otherTier,
  otherTierWarning,
} from "./npsStatement";
import type { NpsStatement, NpsStatementContribution, NpsStatementScheme, NpsTier } from "./npsTypes";
import { longDate, parseRupees } from "./statementText";

export const NO_SUMMARY_CSV = "Couldn't find the investment summary in this statement.";
export const NO_SUMMARY_FIGURES = "Couldn't read the investment summary figures.";

type Row = readonly string[];

const cell = (row: Row | undefined, index: number) => (row?.[index] ?? "").trim();
const rowText = (row: Row) => row.map((_, i) => cell(row, i)).join(" ");
const balanceRow = /^(Opening|Closing) balance$/i;
const percentCell = /^-?\d+(\.\d+)?\s*%$/;

const tierOf = (text: string): NpsTier | null => {
  if (!/Statement for Tier/i.test(text)) return null;
  return /Tier\s+(II|I)\b/i.exec(text)?.[1].toUpperCase() === "II" ? "II" : "I";
};

function statementTier(rows: Row[]): NpsTier {
  return rows.map((row) => tierOf(rowText(row))).find((tier) => tier != null) ?? "I";
}

/**
 * Where a second statement, of the other tier, begins in the same file (its
 * bare title row when that comes just before the tier's row), or -1.
 */
function otherTierStart(rows: Row[], tier: NpsTier): number {
  const at = rows.findIndex((row) => tierOf(rowText(row)) === otherTier(tier));
  if (at < 0) return -1;
  return at > 0 && /^NPS Transaction Statement$/i.test(rowText(rows[at - 1]).trim()) ? at - 1 : at;
}

function statementPran(rows: Row[]): string {
  const labelled = rows.find((row) => /^PRAN$/i.test(cell(row, 0)));
  const text = labelled ? cell(labelled, 1) : (rows.map(rowText).find((line) => line.includes("PRAN")) ?? "");
  const digits = text.replace(/\D/g, "");
  if (digits.length < 12) throw new Error(NO_PRAN);
  return digits.slice(0, 12);
}

function labelledCell(rows: Row[], label: RegExp): string | null {
  const row = rows.find((r) => label.test(cell(r, 0)));
  return row ? cell(row, 1) || null : null;
}

function schemeChoice(rows: Row[]): string | null {
  const line = rows.map((row) => rowText(row).trim()).find((text) => /^Scheme Choice/i.test(text));
  return line ? line.replace(/^Scheme Choice\s*-?\s*/i, "").trim() || null : null;
}

function xirrOf(row: Row): number | null {
  const found = row.map((_, i) => cell(row, i)).find((text) => percentCell.test(text));
  return found ? Number.parseFloat(found) / 100 : null;
}

function summary(rows: Row[]) {
  const at = rows.findIndex((row) => /^Value of your Holdings/i.test(cell(row, 0)));
  if (at < 0) throw new Error(NO_SUMMARY_CSV);
  const headings = rows[at];
  const valuedOn = longDate(cell(headings, 0));
  if (!valuedOn) throw new Error(NO_VALUATION_DATE);
  const figures = rows.slice(at + 1, at + 5).find((row) => /^(rs|₹)/i.test(cell(row, 0)));
  if (!figures) throw new Error(NO_SUMMARY_FIGURES);
  const column = (heading: RegExp) => headings.findIndex((_, i) => heading.test(cell(headings, i)));
  const figure = (heading: RegExp) => {
    const index = column(heading);
    return index < 0 ? null : parseRupees(cell(figures, index));
  };
  const countColumn = column(/No of Contributions/i);
  return {
    valuedOn,
    value: parseRupees(cell(figures, 0)),
    totalContribution: figure(/Total Contribution/i) ?? 0,
    totalWithdrawal: figure(/Total Withdrawal/i) ?? 0,
    charges: figure(/intermediary charges/i),
    contributionsCount: countColumn >= 0 && cell(figures, countColumn) ? parseRupees(cell(figures, countColumn)) : null,
    // Statements put the percentage under its heading; some put it in the heading row itself.
    xirr: xirrOf(headings) ?? xirrOf(figures),
  };
}

function schemes(rows: Row[]): { navDate: string | null; schemes: NpsStatementScheme[] } {
  const at = rows.findIndex((row) => /^Particulars$/i.test(cell(row, 0)) && /Scheme wise Value/i.test(cell(row, 1)));
  if (at < 0) return { navDate: null, schemes: [] };
  const navCell = rows[at].map((_, i) => cell(rows[at], i)).find((text) => /NAV as on/i.test(text));
  const navDate = parseDayFirstDate(navCell ? (new RegExp(STATEMENT_DATE).exec(navCell)?.[0] ?? null) : null);
  const list: NpsStatementScheme[] = [];
  for (const row of rows.slice(at + 1)) {
    const name = cell(row, 0);
    if (!/SCHEME/i.test(name)) break;
    list.push({ name, ...npsSchemeInfo(name), value: parseRupees(cell(row, 1)), units: parseRupees(cell(row, 2)), nav: parseRupees(cell(row, 3)) });
  }
  return { navDate, schemes: list };
}

const namesEmployee = (row: Row | undefined) => (row ?? []).some((_, i) => /Employee/i.test(cell(row, i)));

/**
 * The contribution table's headings and where its rows start. A heading
 * merged over two columns ("Contribution" over "Employee" and "Employer")
 * puts those two on a row of their own under it: each column's heading is
 * then its cells on both rows.
 */
function contributionHeadings(rows: Row[]): { headings: string[]; first: number } | null {
  const at = rows.findIndex((row, i) => /^Date$/i.test(cell(row, 0)) && /Particulars/i.test(cell(row, 1)) && (namesEmployee(row) || namesEmployee(rows[i + 1])));
  if (at < 0) return null;
  if (namesEmployee(rows[at])) return { headings: rows[at].map((_, i) => cell(rows[at], i)), first: at + 1 };
  const below = rows[at + 1];
  const width = Math.max(rows[at].length, below.length);
  const headings = Array.from({ length: width }, (_, i) => [cell(rows[at], i), cell(below, i)].filter(Boolean).join(" "));
  return { headings, first: at + 2 };
}

/** Rows dated like contributions that are not a balance: what a statement's table holds, read or not. */
const datedRows = (rows: Row[]) => rows.filter((row) => looksLikeNpsDate(cell(row, 0)) && !balanceRow.test(cell(row, 1)));

function contributions(rows: Row[]): { read: Omit<NpsStatementContribution, "ref">[]; unread: number } {
  const table = contributionHeadings(rows);
  if (!table) return { read: [], unread: datedRows(rows).length };
  const { headings } = table;
  const columnOf = (test: RegExp, fallback: number) => {
    const index = headings.findIndex((text) => test.test(text));
    return index >= 0 ? index : fallback;
  };
  const uploaded = columnOf(/Uploaded/i, 2);
  const employeeColumn = columnOf(/Employee/i, 3);
  const employerColumn = columnOf(/Employer/i, 4);
  const totalColumn = columnOf(/^Total/i, 5);
  const list: Omit<NpsStatementContribution, "ref">[] = [];
  let unread = 0;
  for (const row of rows.slice(table.first)) {
    const first = cell(row, 0);
    if (!looksLikeNpsDate(first)) {
      if (/^Transaction Details/i.test(first)) break;
      continue;
    }
    const date = npsContributionDate(first);
    // The balance rows carry the account's balance, not money paid in.
    if (balanceRow.test(cell(row, 1))) continue;
    if (!date) {
      unread += 1;
      continue;
    }
    const employee = parseRupees(cell(row, employeeColumn));
    const employer = parseRupees(cell(row, employerColumn));
    const total = parseRupees(cell(row, totalColumn));
    list.push({
      date,
      particulars: cell(row, 1),
      uploadedBy: cell(row, uploaded) || null,
      employee,
      employer,
      total: total || employee + employer,
    });
  }
  return { read: list, unread };
}

function openingDate(rows: Row[]): string | null {
  const dates = rows
    .filter((row) => /^Opening balance$/i.test(cell(row, 1)) && looksLikeNpsDate(cell(row, 0)))
    .map((row) => npsContributionDate(cell(row, 0)))
    .filter((date): date is string => date != null)
    .sort();
  return dates[0] ?? null;
}

/**
 * The statement read from CSV or spreadsheet rows. Throws the texts
 * `NOT_AN_NPS_STATEMENT`, `NO_PRAN`, `NO_SUMMARY_CSV`, `NO_VALUATION_DATE`
 * and `NO_SUMMARY_FIGURES`.
 */
export function parseNpsCsv(all: Row[], source: "csv" | "sheet" = "csv"): NpsStatement {
  if (!isNpsStatement(all.slice(0, 20).map(rowText).join("\n"))) throw new Error(NOT_AN_NPS_STATEMENT);
  const tier = statementTier(all);
  // A file can hold both tiers' statements one after the other: each is read
  // from its own rows, so the second's figures and rows never join the first.
  const split = otherTierStart(all, tier);
  const rows = split < 0 ? all : all.slice(0, split);
  const other = split < 0 ? null : otherStatement(all.slice(split), source);
  const pran = statementPran(rows);
  const read = summary(rows);
  const { navDate, schemes: schemeList } = schemes(rows);
  const contributed = contributions(rows);
  return finishNpsStatement(
    {
      cra: "Protean",
      source,
      pran,
      name: labelledCell(rows, /^Subscriber Name$/i),
      tier,
      period: { from: openingDate(rows), to: read.valuedOn },
      value: read.value,
      totalContribution: read.totalContribution,
      totalWithdrawal: read.totalWithdrawal,
      charges: read.charges,
      contributionsCount: read.contributionsCount,
      xirr: read.xirr,
      schemeChoice: schemeChoice(rows),
      navDate,
      schemes: schemeList,
      contributions: contributed.read,
      unreadContributions: contributed.unread,
    },
    split < 0 ? [] : [otherTierWarning(other, otherTier(tier))],
    other,
  );
}

function otherStatement(rows: Row[], source: "csv" | "sheet"): NpsStatement | null {
  try {
    return parseNpsCsv(rows, source);
  } catch {
    return null;
  }
}
