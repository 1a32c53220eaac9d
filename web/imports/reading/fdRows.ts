// Reading the deposits of a bank's list under a column mapping. Rows that
// cannot be a deposit are left out with the reason, never guessed at.
import { cleanHolder, parseDateCell, parseMoneyCell, parseRateCell } from "./fdCells";
import { type FdFieldKey, fdImportFields, type FdMapping } from "./fdHeader";

export type FdDeposit = {
  /** Row index in the file. */
  line: number;
  account_no: string;
  principal: number;
  /** Percent a year: 7.1 for 7.1 %. */
  rate: number;
  start: string;
  maturity: string;
  maturity_value?: number;
  holder?: string;
};

export type FdSkippedRow = { line: number; text: string; why: string };

export type FdReadResult = {
  rows: FdDeposit[];
  skipped: FdSkippedRow[];
  /** Required fields without a column: nothing is read until they have one. */
  missing: FdFieldKey[];
  /** How the file was read where it is not as written, for the preview. */
  notes: string[];
};

const MAX_RATE = 20;
const totalRow = /\b(grand )?total\b/i;

type Cells = readonly string[];

const cellOf = (row: Cells, column: number | undefined) => (column == null ? "" : String(row[column] ?? "").trim());

function skipReason(principal: number | null, start: string | null, maturity: string | null, rate: number | null): string | null {
  if (principal == null || !(principal > 0)) return "no amount";
  if (!start) return "no opening date";
  if (!maturity) return "no maturity date";
  if (!(maturity > start)) return "matures before it opens";
  if (rate == null) return "no interest rate";
  if (!(rate > 0) || rate > MAX_RATE) return `a rate of ${rate}% doesn't look right`;
  return null;
}

// A spreadsheet cell formatted as a percentage holds 0.071 for 7.1 %. When
// every rate of the file is below 1 the file is taken to be written that way.
function ratesAsPercent(rows: FdDeposit[]): { rows: FdDeposit[]; notes: string[] } {
  if (!rows.length || !rows.every((row) => row.rate < 1)) return { rows, notes: [] };
  const scaled = rows.map((row) => ({ ...row, rate: Number((row.rate * 100).toFixed(10)) }));
  const note = `Every rate in the file is below 1, so the rates were read as fractions (${rows[0].rate} as ${scaled[0].rate}%).`;
  return { rows: scaled, notes: [note] };
}

/** The deposits under the heading row, and the rows left out with their reasons. */
export function readFdRows(rows: readonly Cells[], headerRow: number, mapping: FdMapping): FdReadResult {
  const missing = fdImportFields.filter((field) => field.required && mapping[field.key] == null).map((field) => field.key);
  if (missing.length) return { rows: [], skipped: [], missing, notes: [] };

  const deposits: FdDeposit[] = [];
  const skipped: FdSkippedRow[] = [];
  rows.forEach((row, line) => {
    if (line <= headerRow) return;
    const text = row
      .map((cell) => String(cell ?? "").trim())
      .filter(Boolean)
      .join(" · ");
    if (!text) return;
    const maturity = parseDateCell(cellOf(row, mapping.maturity));
    if (totalRow.test(text) && !maturity) return;
    const principal = parseMoneyCell(cellOf(row, mapping.principal));
    const start = parseDateCell(cellOf(row, mapping.start));
    if (principal == null && !start && !maturity) return;
    const rate = parseRateCell(cellOf(row, mapping.rate));
    const why = skipReason(principal, start, maturity, rate);
    if (why) {
      skipped.push({ line, text, why });
      return;
    }
    const deposit: FdDeposit = {
      line,
      account_no: cellOf(row, mapping.account_no),
      principal: principal!,
      rate: rate!,
      start: start!,
      maturity: maturity!,
    };
    const maturityValue = parseMoneyCell(cellOf(row, mapping.maturity_value));
    if (maturityValue != null && maturityValue > 0) deposit.maturity_value = maturityValue;
    const holder = cleanHolder(cellOf(row, mapping.holder));
    if (holder) deposit.holder = holder;
    deposits.push(deposit);
  });
  const { rows: read, notes } = ratesAsPercent(deposits);
  return { rows: read, skipped, missing: [], notes };
}
