// A registrars' consolidated account statement as long as a busy family's
// twenty years: `schemes` funds of `rows` monthly purchases each, laid out
// as the registrars print it (one text item a cell, the units a point below
// their row), sixty lines a page. Every figure agrees with the others, so
// the reader takes every row.
import { type PlacedText, textPdf } from "./textPdf";

const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];
const LINES_A_PAGE = 60;
const TOP = 800;
const LINE_GAP = 12.5;

const grouped = (value: number, decimals: number) =>
  value.toLocaleString("en-IN", { minimumFractionDigits: decimals, maximumFractionDigits: decimals });

type Cell = [x: number, text: string, dy?: number];

function schemeLines(index: number, rows: number): Cell[][] {
  const code = String(index + 1).padStart(3, "0");
  const isin = `INF${String(70000000 + index)}${index % 10}`;
  const lines: Cell[][] = [
    [[40, `Folio No: ${5000000 + index} / 1${index % 10}`], [200, "PAN: ABCDE1234F"], [300, "KYC: OK"]],
    [[40, "Nominee 1: RAVI RAO"]],
    [[40, `B${code}DG-Kestrel Fund ${code} - Direct Growth - ISIN: ${isin}`], [400, "Registrar : CAMS"]],
    [[40, "Opening Unit Balance: 0.000"]],
    [[40, "Date"], [95, "Transaction"], [300, "Amount (INR)"], [370, "Units", -1], [430, "Price (INR)"], [500, "Unit Balance"]],
  ];
  let balance = 0;
  let cost = 0;
  let price = 0;
  for (let row = 0; row < rows; row++) {
    price = 20 + index + row * 0.25;
    const units = Math.round((5000 / price) * 1000) / 1000;
    balance = Math.round((balance + units) * 1000) / 1000;
    cost += 5000;
    const date = `05-${MONTHS[row % 12]}-${2004 + Math.floor(row / 12)}`;
    lines.push([[40, date], [95, "Purchase - Systematic Investment"], [300, "5,000.00"], [370, grouped(units, 3), -1], [430, grouped(price, 4)], [500, grouped(balance, 3)]]);
  }
  lines.push([
    [40, `Closing Unit Balance: ${grouped(balance, 3)}`],
    [170, `NAV on 31-Mar-2026: INR ${grouped(price, 4)}`],
    [300, `Total Cost Value: ${grouped(cost, 2)}`],
    [410, `Market Value on 31-Mar-2026: INR ${grouped(Math.round(balance * price * 100) / 100, 2)}`],
  ]);
  return lines;
}

/** The statement's bytes: `schemes` × `rows` transactions. */
export function largeStatementPdf(schemes: number, rows: number): Buffer {
  const lines: Cell[][] = [
    [[200, "Consolidated Account Statement"]],
    [[200, "01-Jan-2004 To 31-Mar-2026"]],
    [[40, "Email Id : asha.rao@example.in"]],
    [[40, "ASHA RAO"]],
    [[40, "12 MG Road, Bengaluru 560001"]],
  ];
  for (let index = 0; index < schemes; index++) lines.push(...schemeLines(index, rows), []);
  const pages: PlacedText[][] = [];
  for (let start = 0; start < lines.length; start += LINES_A_PAGE) {
    const page = lines.slice(start, start + LINES_A_PAGE).flatMap((cells, i) =>
      cells.map(([x, text, dy = 0]) => ({ x, y: TOP - i * LINE_GAP + dy, text, size: 7 })),
    );
    pages.push(page);
  }
  return textPdf(pages);
}
