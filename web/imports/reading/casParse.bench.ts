// How long a large registrars' statement takes to read: 2,000 transactions
// over 20 schemes, on pages of 60 lines under a running heading. Run with `npx vitest bench --run web/imports/reading/casParse.bench.ts`;
// it should stay well under a second. Crafted statements with very long lines
// must read in time that grows with their length, not its square.
import { bench } from "vitest";
import { parseCas } from "./casParse";
import { casRowsWithOpening } from "./casRows";
import { parseNpsPdf } from "./npsPdf";
import { linesOfPages } from "./statementLines";

const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];

function largeStatement(schemes: number, rowsPerScheme: number): string[] {
  const lines = ["Consolidated Account Statement", "01-Jan-2010 To 31-Dec-2025", "Email Id : asha@example.in", "ASHA RAO"];
  for (let s = 0; s < schemes; s++) {
    lines.push(`Folio No: ${1000000 + s} PAN: ABCDE1234F KYC: OK`, "Nominee 1: RAVI RAO");
    lines.push(`F${s}-Fund number ${s} - Direct Growth (Non-Demat) - ISIN: INF${String(s).padStart(9, "0")} Registrar : CAMS`);
    lines.push("Opening Unit Balance: 0.000");
    let balance = 0;
    for (let r = 0; r < rowsPerScheme; r++) {
      balance += 10;
      const date = `05-${MONTHS[r % 12]}-${2010 + Math.floor(r / 12)}`;
      lines.push(`${date} Purchase - Systematic Investment 1,000.00 10.000 100.0000 ${balance.toFixed(3)}`);
      if (r % 12 === 5) lines.push(`${date} *** Stamp Duty *** 0.05`);
    }
    lines.push(`Closing Unit Balance: ${balance.toFixed(3)} NAV on 31-Dec-2025: INR 150.0000 Total Cost Value: ${balance * 100}.00`);
  }
  const pages: string[][] = [];
  for (let at = 0; at < lines.length; at += PAGE_LINES) {
    pages.push([...(at ? ["Consolidated Account Statement (CAMS + KFintech) 01-Jan-2010 To 31-Dec-2025"] : []), ...lines.slice(at, at + PAGE_LINES)]);
  }
  return linesOfPages(pages);
}

const PAGE_LINES = 60;
const lines = largeStatement(20, 100);

bench("parse a statement of 2,000 transactions and build its rows", () => {
  const statement = parseCas(lines);
  for (const scheme of statement.schemes) casRowsWithOpening(scheme, statement.period.from);
});

const crafted = 16_000;
const longCas = ["Folio No: 1", "X Fund ISIN: INF000000001", "Closing Unit Balance Market Value on ".repeat(crafted)];
const longNps = [
  "NPS Transaction Statement",
  "PRAN 110012345678",
  "Investment Summary as on March 31, 2024",
  "₹ 1.00 1 ₹ 1.00",
  "Investment Details - Scheme Wise Summary",
  ...Array.from({ length: crafted }, () => "NPS TRUST 1.00 2.0000 x"),
];

bench("a crafted registrars' statement with one line of 600,000 characters", () => {
  parseCas(longCas);
});

bench("a crafted pension statement with 16,000 scheme lines", () => {
  parseNpsPdf(longNps);
});
