// Reading the parts of a statement that both families print alike: the
// investor, the period, scheme names and what a row's description means.
import { parseDayFirstDate } from "../../format";
import { panPattern, STATEMENT_DATE } from "./casPatterns";
import type { CasInvestor, CasPeriod, CasTransactionType } from "./casTypes";

const emailPattern = /Email Id\s*:\s*([^\s@]*@\S*)/i;
const capitalsName = /^[A-Z][A-Z .']{2,}$/;
const folioLabel = /Folio No\s*:/i;
const periodPattern = new RegExp(String.raw`(${STATEMENT_DATE})\s+(?:To|to|-)\s+(${STATEMENT_DATE})`);

function nameAfterEmail(lines: string[]): string | null {
  for (let i = 0; i < Math.min(lines.length, 60); i++) {
    if (!lines[i].includes("Email Id")) continue;
    for (const next of lines.slice(i + 1, i + 4)) {
      if (capitalsName.test(next.trim())) return next.trim();
    }
  }
  return null;
}

function nameAfterFolio(lines: string[]): string | null {
  const at = lines.findIndex((line) => folioLabel.test(line));
  const next = at >= 0 ? lines[at + 1]?.trim() : undefined;
  return next && capitalsName.test(next) ? next : null;
}

/** Name, PAN and e-mail of the investor; each null when the statement does not show it. */
export function casInvestor(lines: string[]): CasInvestor {
  const head = lines.slice(0, 60);
  let email: string | null = null;
  for (const line of head) {
    const match = emailPattern.exec(line);
    if (match) {
      email = match[1];
      break;
    }
  }
  const name = (email ? nameAfterEmail(lines) : null) ?? nameAfterFolio(lines);
  let pan: string | null = null;
  for (const line of lines) {
    const match = panPattern.exec(line);
    if (match) {
      pan = match[1];
      break;
    }
  }
  return { name, pan, email };
}

/** The statement's "from To to" dates, found near the top; both null when absent. */
export function casPeriod(lines: string[]): CasPeriod {
  for (const line of lines.slice(0, 40)) {
    const match = periodPattern.exec(line);
    if (match) return { from: parseDayFirstDate(match[1]), to: parseDayFirstDate(match[2]) };
  }
  return { from: null, to: null };
}

/** The fund's name from a scheme line, without the scheme code, demat marker, advisor and ISIN. */
export function casSchemeName(line: string): string {
  const isinAt = line.search(/\s*-?\s*ISIN\s*:/i);
  return (isinAt >= 0 ? line.slice(0, isinAt) : line)
    .replace(/\((Non-Demat|Demat)\)/gi, "")
    .replace(/\(Advisor:.*?\)/gi, "")
    .replace(/^[A-Z0-9]{2,10}-/, "")
    .replace(/\s+/g, " ")
    .replace(/[\s-]+$/, "")
    .trim();
}

/**
 * The ledger's type for a statement row, from its description and signed
 * units. A reversal ("Purchase - SIP - Reversal", "Redemption - Reversal")
 * undoes the row it names, and a purchase rejected or allotted no units put
 * no money in: typed as what they name, the first would be a sale with a
 * gain, the second money invested.
 */
export function casTxnType(description: string, units: number): CasTransactionType {
  const text = description.toLowerCase();
  if (/\brevers(?:al|ed)\b/.test(text)) return "reversal";
  if (/\breject/.test(text)) return "rejected";
  // Units passed on at a death or into the surviving scheme of a merger
  // are no sale and no purchase: "Transmission - Out (To …)", "Switch Out - Merger".
  if (text.includes("transmission")) return units > 0 ? "transmission_in" : "transmission_out";
  if (/\bmerger\b|\bmerged\b/.test(text)) return units > 0 ? "merger_in" : "merger_out";
  if (text.includes("switch")) return units > 0 ? "switch_in" : "switch_out";
  if (text.includes("reinvest")) return "dividend_reinvest";
  if (text.includes("bonus")) return "bonus";
  if (text.includes("redemption") || text.includes("redeem") || units < 0) return "sell";
  if (units === 0) return "rejected";
  if (text.includes("systematic") || text.includes("sip")) return "sip";
  return "buy";
}
