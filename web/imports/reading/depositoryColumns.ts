// The columns of a depository statement's holding table, read from its row
// of headings, and a holding row's figures taken each from its own column.
// Tables differ by depository and by kind of security: a face value before
// the quantity, free, frozen and pledged balances beside it, a coupon and a
// maturity date before a bond's figures, an average cost beside a fund's
// NAV. Read by position alone, one of them is taken for another.
import { parseSignedNumber } from "./signedNumber";

export type DepositoryColumn =
  | "name"
  | "symbol"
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
// not a value, "Current Bal." not a current value and "Stock Symbol" not
// the stock's name.
const headings: [DepositoryColumn | "isin", RegExp][] = [
  ["isin", /^isin(?:\s+(?:no\.?|code))?/i],
  ["other", /^(?:sr|sl|s)\.?\s*no\.?(?=\s|$)/i],
  ["symbol", /^(?:(?:stock|nse|bse|trading)\s+)?symbol|^scrip\s+(?:code|id)/i],
  ["averageCost", /^(?:average|avg\.?)\s+(?:cost|purchase\s+price|buy\s+price|nav|price)(?:\s+per\s+units?)?/i],
  ["faceValue", /^(?:face\s+value|f\.?\s?v\.?)(?=\s|$)(?:\s+per\s+units?)?/i],
  ["free", /^free(?:\s+bal(?:ance|\.)?)?/i],
  ["frozen", /^(?:frozen|lock[\s-]*in|locked[\s-]*in)(?:\s+bal(?:ance|\.)?)?/i],
  ["pledged", /^pledged?(?:\s+bal(?:ance|\.)?)?/i],
  [
    "quantity",
    /^(?:(?:current|closing|total)\s+bal(?:ance|\.)?|current(?!\s+(?:value|market|price|nav))|quantity|qty\.?|no\.?\s*of\s+(?:shares|units|securities)|units|balance)/i,
  ],
  ["price", /^(?:(?:current\s+)?market\s+(?:price|rate)|closing\s+(?:price|rate)|price|nav|rate)(?:\s+per\s+units?)?/i],
  ["cost", /^(?:invested(?:\s+(?:value|amount))?|total\s+cost|cost(?:\s+value)?|amount\s+invested|purchase\s+cost)/i],
  ["value", /^(?:(?:current\s+)?market\s+value|current\s+value|total\s+value|valuation|value)/i],
  ["coupon", /^(?:coupon(?:\s+rate)?|interest\s+rate)/i],
  ["maturity", /^(?:maturity|redemption)(?:\s+date)?/i],
  ["folio", /^folio(?:\s+(?:no\.?|number))?/i],
  ["name", /^(?:security|scheme|company|stock|instrument|name\s+of\s+(?:the\s+)?(?:security|scheme|company)|name|description)(?:\s+name)?/i],
];
const currency = /\((?:in\s+)?(?:₹|rs\.?|inr|%)\)|₹|\brs\.(?=\s|$)/gi;
// Two headings PDF.js gives as one text, "Coupon Rate (%)Maturity Date" or
// "No. of UnitsAverage Cost", come apart where a word runs into the next.
const runOn = /([a-z%).\]])(?=[A-Z(])/g;
const isinHeading = /(?:^|\s)ISIN\b/i;
const anyIsin = /\bIN[A-Z0-9]{10}\b/;
const printedFigure = /\d\.\d|\d,\d/;

const placeholder = /^(?:-+|–|—|nil|n\/?a)$/i;
const figure = /^\(?-?[\d,]*\d(?:\.\d+)?\)?$/;
const fits: Record<DepositoryColumn, RegExp> = {
  name: /.*/,
  other: /.*/,
  symbol: /^[A-Z0-9&.-]+$/,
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
 * The table's columns other than the ISIN, in printed order, from a row of
 * headings ("ISIN Security Face Value Current Bal. Market Price (₹) Value
 * (₹)", "Scheme Name ISIN Folio No. No. of Units NAV Value"): matched by
 * their words wherever the ISIN stands and however the headings run into
 * each other. Null for any other line, or headings with no quantity and no
 * value or price.
 */
export function depositoryColumns(line: string): DepositoryColumn[] | null {
  if (anyIsin.test(line) || printedFigure.test(line)) return null;
  let rest = line.replace(runOn, "$1 ").replace(currency, " ").replace(/\s+/g, " ").trim();
  if (!isinHeading.test(rest)) return null;
  const columns: DepositoryColumn[] = [];
  while (rest) {
    const known = headings.map(([column, pattern]) => ({ column, at: pattern.exec(rest) })).find(({ at }) => at);
    const figuresYet = columns.some((taken) => taken !== "name" && taken !== "symbol" && taken !== "other");
    const column = known?.column ?? (figuresYet || columns.includes("name") ? "other" : "name");
    const length = known ? known.at![0].length : (/^\S+/.exec(rest)?.[0].length ?? rest.length);
    // Words no heading knows are one column together: "Safekeep Bal." beside the others.
    if (column !== "isin" && (known || columns[columns.length - 1] !== column)) columns.push(column);
    rest = rest.slice(length).trim();
  }
  const held = columns.some((column) => column === "quantity" || column === "free");
  return held && columns.some((column) => column === "value" || column === "price") ? columns : null;
}

/**
 * `folio` is left out when the table has no folio column; `printed` holds
 * the quantity and price as printed, whose decimals say how far the
 * statement rounded them.
 */
export type DepositoryFigures = {
  name: string;
  folio?: string | null;
  units: number;
  nav: number | null;
  cost: number | null;
  value: number | null;
  printed: { units: string | null; nav: string | null };
};

/**
 * A holding row's text, its ISIN taken out, read under the columns: the
 * columns before the name from the row's start and those after it from
 * the row's end, each from a token that fits it (a dash for an empty
 * figure), the rest the name; a name may end in a number of its own. The
 * units are the quantity, else the free, frozen and pledged balances
 * together; the value, when the table gives none, the units at the price.
 * Null when the row does not fit the columns.
 */
export function depositoryFigures(rest: string, columns: readonly DepositoryColumn[]): DepositoryFigures | null {
  const tokens = rest.split(" ").filter(Boolean);
  const nameAt = columns.indexOf("name");
  const head = nameAt < 0 ? [] : columns.slice(0, nameAt);
  const tail = columns.slice(nameAt + 1);
  if (tokens.length <= head.length + tail.length) return null;
  const read = new Map<DepositoryColumn, string>();
  const place = (column: DepositoryColumn, token: string) => {
    if (placeholder.test(token)) return true;
    if (!fits[column].test(token)) return false;
    if (!read.has(column)) read.set(column, token);
    return true;
  };
  for (let i = 0; i < head.length; i++) if (!place(head[i], tokens[i])) return null;
  for (let i = 1; i <= tail.length; i++) if (!place(tail[tail.length - i], tokens[tokens.length - i])) return null;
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
  const name = tokens.slice(head.length, tokens.length - tail.length).join(" ").trim();
  const printed = { units: read.get("quantity") ?? null, nav: read.get("price") ?? null };
  return { name, ...(columns.includes("folio") ? { folio: read.get("folio") ?? null } : {}), units, nav, cost, value, printed };
}
