// The columns of a depository statement's holding table, read from its row
// of headings, and a holding row's figures taken each from its own column.
// Tables differ by depository and by kind of security: a face value before
// the quantity, free, frozen and pledged balances beside it, a coupon and a
// maturity date before a bond's figures, an average cost beside a fund's
// NAV. Read by position alone, one of them is taken for another.
import { parseSignedNumber } from "./signedNumber";

export type DepositoryColumn =
  | "name"
  | "folio"
  | "coupon"
  | "maturity"
  | "faceValue"
  | "quantity"
  | "free"
  | "frozen"
  | "pledged"
  | "averageCost"
  | "price"
  | "cost"
  | "value"
  | "other";

// Tried in this order at each place of the heading row, so "Face Value" is
// not a value and "Current Bal." is not a current value.
const headings: [DepositoryColumn, RegExp][] = [
  ["averageCost", /^(?:average|avg\.?)\s+(?:cost|purchase\s+price|nav)(?:\s+per\s+unit)?/i],
  ["faceValue", /^(?:face\s+value|f\.?v\.?)(?=\s|$)(?:\s+per\s+unit)?/i],
  ["free", /^free(?:\s+bal(?:ance|\.)?)?/i],
  ["frozen", /^(?:frozen|lock[\s-]*in|locked[\s-]*in)(?:\s+bal(?:ance|\.)?)?/i],
  ["pledged", /^pledged?(?:\s+bal(?:ance|\.)?)?/i],
  ["quantity", /^(?:(?:current|closing|total)\s+bal(?:ance|\.)?|quantity|qty\.?|no\.?\s+of\s+(?:shares|units)|units|balance)/i],
  ["price", /^(?:market\s+price|closing\s+price|price|nav|rate)(?:\s+per\s+unit)?/i],
  ["cost", /^(?:invested(?:\s+(?:value|amount))?|total\s+cost|cost(?:\s+value)?|amount\s+invested|purchase\s+cost)/i],
  ["value", /^(?:market\s+value|current\s+value|total\s+value|valuation|value)/i],
  ["coupon", /^(?:coupon(?:\s+rate)?|interest\s+rate)/i],
  ["maturity", /^(?:maturity|redemption)(?:\s+date)?/i],
  ["folio", /^folio(?:\s+(?:no\.?|number))?/i],
  ["name", /^(?:security|scheme|company|name\s+of\s+(?:the\s+)?(?:security|scheme)|name|description)(?:\s+name)?/i],
];
const currency = /\((?:in\s+)?(?:₹|rs\.?|inr)\)|₹|\brs\.(?=\s|$)/gi;
const columnHeadings = /^ISIN\b\s*(.*)$/i;

const placeholder = /^(?:-+|–|—|nil|n\/?a)$/i;
const figure = /^\(?-?[\d,]*\d(?:\.\d+)?\)?$/;
const fits: Record<DepositoryColumn, RegExp> = {
  name: /.*/,
  other: /.*/,
  folio: /^[\dA-Z]*\d[\dA-Z/]*$/i,
  coupon: /^\d+(?:\.\d+)?%?$/,
  maturity: /^(?:\d{1,2}[-/.](?:[A-Za-z]{3}|\d{1,2})[-/.]\d{2,4}|\d{4}-\d{2}-\d{2})$/,
  faceValue: figure,
  quantity: figure,
  free: figure,
  frozen: figure,
  pledged: figure,
  averageCost: figure,
  price: figure,
  cost: figure,
  value: figure,
};

/**
 * The table's columns after the ISIN, from a row of headings ("ISIN
 * Security Face Value Current Bal. Market Price (₹) Value (₹)"); null for
 * any other line, or headings with no quantity and no value or price.
 */
export function depositoryColumns(line: string): DepositoryColumn[] | null {
  const match = columnHeadings.exec(line);
  if (!match) return null;
  let rest = match[1].replace(currency, " ").replace(/\s+/g, " ").trim();
  const columns: DepositoryColumn[] = [];
  while (rest) {
    const known = headings.map(([column, pattern]) => ({ column, at: pattern.exec(rest) })).find(({ at }) => at);
    const column = known?.column ?? (columns.some((taken) => taken !== "name") ? "other" : "name");
    const length = known ? known.at![0].length : (/^\S+/.exec(rest)?.[0].length ?? rest.length);
    // Words no heading knows are one column together: "Safekeep Bal." beside the others.
    if (known || columns[columns.length - 1] !== column) columns.push(column);
    rest = rest.slice(length).trim();
  }
  const held = columns.some((column) => column === "quantity" || column === "free");
  return held && columns.some((column) => column === "value" || column === "price") ? columns : null;
}

/** `folio` is left out when the table has no folio column. */
export type DepositoryFigures = { name: string; folio?: string | null; units: number; nav: number | null; cost: number | null; value: number | null };

/**
 * A holding row's text after its ISIN read under the columns: the columns
 * after the name from the row's end, each from a token that fits it (a
 * dash for an empty figure), the rest the name; a name may end in a number
 * of its own. The units are the quantity, else the free, frozen and pledged
 * balances together; the value, when the table gives none, the units at
 * the price. Null when the row does not fit the columns.
 */
export function depositoryFigures(rest: string, columns: readonly DepositoryColumn[]): DepositoryFigures | null {
  const tokens = rest.split(" ");
  const tail = columns.slice(columns.lastIndexOf("name") + 1);
  if (tokens.length <= tail.length) return null;
  const read = new Map<DepositoryColumn, string>();
  for (let i = 1; i <= tail.length; i++) {
    const column = tail[tail.length - i];
    const token = tokens[tokens.length - i];
    if (!placeholder.test(token) && !fits[column].test(token)) return null;
    if (!placeholder.test(token) && !read.has(column)) read.set(column, token);
  }
  const number = (column: DepositoryColumn) => {
    const token = read.get(column);
    const value = token === undefined ? Number.NaN : parseSignedNumber(token);
    return Number.isFinite(value) ? value : null;
  };
  const balances = (["free", "frozen", "pledged"] as const).map(number).filter((value) => value !== null);
  const units = number("quantity") ?? (balances.length ? balances.reduce((sum, value) => sum + value, 0) : null);
  if (units === null) return null;
  const nav = number("price");
  const averageCost = number("averageCost");
  const cost = number("cost") ?? (averageCost !== null ? Number((averageCost * units).toFixed(2)) : null);
  const value = number("value") ?? (nav !== null ? Number((nav * units).toFixed(2)) : null);
  const name = tokens.slice(0, tokens.length - tail.length).join(" ").trim();
  return { name, ...(tail.includes("folio") ? { folio: read.get("folio") ?? null } : {}), units, nav, cost, value };
}
