// Finding the heading row of a bank's deposit list and which column holds
// which fact. Banks name their columns in many ways; these patterns cover
// the common ones, and the user can pick the rest.
import { parseDateCell, parseMoneyCell } from "./fdCells";

export type FdFieldKey = "account_no" | "principal" | "rate" | "start" | "maturity" | "maturity_value" | "holder";

/** The facts a deposit list can give, in display order. */
export const fdImportFields: readonly { key: FdFieldKey; label: string; required: boolean }[] = [
  { key: "account_no", label: "FD number", required: false },
  { key: "principal", label: "Amount deposited", required: true },
  { key: "rate", label: "Interest rate", required: true },
  { key: "start", label: "Opened on", required: true },
  { key: "maturity", label: "Matures on", required: true },
  { key: "maturity_value", label: "Maturity amount", required: false },
  { key: "holder", label: "Holder", required: false },
];

/** Field key → column index; a column serves one field at most. */
export type FdMapping = Partial<Record<FdFieldKey, number>>;

export type FdHeader = { headerRow: number; header: string[]; mapping: FdMapping };

// Tried in this order, so that "Maturity Amount" is taken as the maturity
// value before the maturity date and the principal look at it. Banks also
// print the short forms: "Open Dt", "Mat. Date", "Mat. Amt.", "Dep. Amt.".
export const fdHeaderPatterns: readonly { key: FdFieldKey; pattern: RegExp; exclude?: RegExp }[] = [
  { key: "maturity_value", pattern: /\b(maturity|mat|due) (amount|amt|value|proceeds)\b|\bamount (at|on) maturity\b/ },
  { key: "maturity", pattern: /\b(maturity|mat|due|expiry) (date|dt)\b|\bdate of maturity\b|^matur(ity|es|ing)( on)?$|^due on$/ },
  {
    key: "start",
    pattern:
      /\b(value|open|opening|opened|booking|booked|start|deposit|issue|creation|created|effective|renewal) (date|dt|on)\b|\bdate of (opening|deposit|issue|booking)\b/,
  },
  { key: "rate", pattern: /\brate\b|\broi\b|\binterest ?%|% ?p ?a\b/, exclude: /\b(amount|amt)\b/ },
  {
    key: "principal",
    pattern:
      /\bprincipal\b|\b(deposit|deposited|dep|fd|td|invested|investment|original|booking) (amount|amt|value)\b|\bamount deposited\b|^(amount|amt)( inr| rs)?$|\bface value\b/,
    exclude: /\b(maturity|mat)\b/,
  },
  {
    key: "account_no",
    pattern: /\b(fd|fdr|td|tdr|deposit|dep|account|a c|ac|acc|receipt|reference|ref) (no|num|number|id)\b|^(fd|deposit) account$|^deposit$/,
  },
  { key: "holder", pattern: /\bholder\b|\b(customer|depositor|account) name\b|^name$/ },
];

const HEADER_SEARCH_ROWS = 60;

/** "Rate (% p.a.)" → "rate % p a". */
export function normaliseFdHeading(text: string): string {
  return text
    .toLowerCase()
    .replace(/[^a-z0-9%]+/g, " ")
    .trim();
}

/** Which column holds which field, from a row of headings. */
export function mapFdHeader(cells: readonly string[]): FdMapping {
  const headings = cells.map((cell) => normaliseFdHeading(String(cell ?? "")));
  const taken = new Set<number>();
  const mapping: FdMapping = {};
  for (const { key, pattern, exclude } of fdHeaderPatterns) {
    const column = headings.findIndex((heading, i) => !taken.has(i) && heading !== "" && pattern.test(heading) && !exclude?.test(heading));
    if (column < 0) continue;
    mapping[key] = column;
    taken.add(column);
  }
  return mapping;
}

function isHeading(mapping: FdMapping): boolean {
  if (mapping.maturity == null) return false;
  const facts = (["principal", "rate", "start", "account_no"] as const).filter((key) => mapping[key] != null).length;
  return facts >= 2 && (mapping.principal != null || mapping.rate != null);
}

/** The first row among the first 60 that reads as a deposit list's headings, or null. */
export function findFdHeader(rows: readonly (readonly string[])[]): FdHeader | null {
  for (let i = 0; i < Math.min(rows.length, HEADER_SEARCH_ROWS); i++) {
    const mapping = mapFdHeader(rows[i]);
    if (isHeading(mapping)) return { headerRow: i, header: rows[i].map((cell) => String(cell ?? "").trim()), mapping };
  }
  return null;
}

/**
 * The heading row of a list whose headings the patterns do not place: the
 * first row among the first 60 with three or more cells of text, none of
 * them a number or a date, above a row that holds an amount and two dates,
 * as every deposit does. Its columns are then picked by the user; null when
 * no row looks like that.
 */
export function likelyFdHeader(rows: readonly (readonly string[])[]): FdHeader | null {
  for (let i = 0; i + 1 < Math.min(rows.length, HEADER_SEARCH_ROWS); i++) {
    const cells = rows[i].map((cell) => String(cell ?? "").trim());
    const filled = cells.filter((cell) => cell !== "");
    if (filled.length < 3 || filled.some((cell) => parseMoneyCell(cell) !== null || parseDateCell(cell) !== null)) continue;
    const below = rows[i + 1].map((cell) => String(cell ?? "").trim());
    const dates = below.filter((cell) => parseDateCell(cell) !== null).length;
    const amounts = below.filter((cell) => parseDateCell(cell) === null && parseMoneyCell(cell) !== null).length;
    if (dates >= 2 && amounts >= 1) return { headerRow: i, header: cells, mapping: mapFdHeader(cells) };
  }
  return null;
}

/** The key under which a mapping is remembered for files with these headings. */
export function headerSignature(header: readonly string[]): string {
  return header.map(normaliseFdHeading).join("|");
}
