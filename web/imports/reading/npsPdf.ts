// The pension statement as Protean's PDF, read from its text lines.
import { parseDayFirstDate } from "../../format";
import { STATEMENT_DATE } from "./casPatterns";
import { finishNpsStatement, isNpsStatement, NO_PRAN, NO_VALUATION_DATE, NOT_AN_NPS_STATEMENT, npsSchemeInfo, otherTier, otherTierWarning } from "./npsStatement";
import type { NpsStatement, NpsStatementContribution, NpsStatementScheme, NpsTier } from "./npsTypes";
import { withoutPageFurniture } from "./pageFurniture";
import { LONG_DATE, longDate, parseRupees } from "./statementText";

export const NO_SUMMARY_PDF = "Couldn't read the investment summary in this statement.";

const periodLine = new RegExp(String.raw`(${LONG_DATE})\s+to\s+(${LONG_DATE})`, "i");
const summaryFigures = /^₹\s*[\d,]+\.\d{2}\s+\d+\s+₹/;
const rupeeAmount = /₹\s*(\(?[\d,]+\.\d{2}\)?)/g;
const schemeBlockEnd = /^(In case of|Changes made|Contribution\/Redemption|Click here)/i;
// The name's span is bounded: an unbounded lazy span makes every "NPS TRUST"
// of a long block scan to its end, and a crafted statement would stall the page.
const schemeRow =
  /(NPS TRUST.{0,300}?)\s+([\d,]+\.\d{2})\s+([\d,]+\.\d{4})\s+([\d,]+\.\d{4})(\s+SCHEME\s+[ECGA]\s*-\s*TIER\s+(?:II|I)\b(?:\s+(?:DIRECT|POP)\b)?)?/gi;
const navAsOn = new RegExp(String.raw`NAV as on\s*(${STATEMENT_DATE}|${LONG_DATE})`, "i");
const contributionBlockEnd = /^(Transaction Details|Notes)\b/;
const droppedLine = /^(Contribution|Date\s+Particulars|\(₹\)|No change|-+ page)/i;
const datedStart = new RegExp(String.raw`^${STATEMENT_DATE}`);
const amount = /\(?[\d,]+\.\d{2}\)?/g;
// Where the blocks this reader looks for begin and end.
const blockMarker = /Investment Details - Scheme Wise Summary|Contribution\/Redemption Details|^(?:In case of|Changes made|Click here|Transaction Details|Notes)\b/i;
// The table's first and last lines carry the account's balance, not a row of it.
const balanceEntry = /^\S+\s+(Opening|Closing) balance\b/i;
const uploaderTail = /\s((?:eNPS|POP|Nodal|Employer|Corporate|D-?Remit)\b.*)$/i;

const tierHeading = /Statement for\s+Tier\s+(II|I)\s+Account/i;

function statementTier(lines: string[]): NpsTier {
  const tier = tierHeading.exec(lines.slice(0, 15).join(" "))?.[1].toUpperCase();
  return tier === "II" ? "II" : "I";
}

/**
 * Where a second statement, of the other tier, begins in the same file (its
 * title line when that comes just before the tier's heading), or -1. Each
 * page of a long statement repeats its own tier's heading, which is not one.
 */
function otherTierStart(lines: string[], tier: NpsTier): number {
  const at = lines.findIndex((line, i) => i >= 15 && tierHeading.exec(line)?.[1].toUpperCase() === otherTier(tier));
  if (at < 0) return -1;
  return at > 0 && /^NPS Transaction Statement$/i.test(lines[at - 1].trim()) ? at - 1 : at;
}

function subscriberName(lines: string[]): string | null {
  const line = lines.find((text) => /^Subscriber Name\s/.test(text));
  if (!line) return null;
  const name = line
    .replace(/^Subscriber Name\s+/, "")
    .replace(/\s*Tier\s+(?:II|I)\s+Status\b.*$/, "")
    .trim();
  return name || null;
}

function schemeChoice(lines: string[]): string | null {
  const line = lines.map((text) => text.trim()).find((text) => /^Scheme Choice/i.test(text));
  return line ? line.replace(/^Scheme Choice\s*-?\s*/i, "").trim() || null : null;
}

function summary(lines: string[], periodEnd: string | null) {
  const d = lines.findIndex((line) => line.includes("Investment Summary"));
  const offset = d < 0 ? -1 : lines.slice(d).findIndex((line) => summaryFigures.test(line));
  if (d < 0 || offset < 0) throw new Error(NO_SUMMARY_PDF);
  const f = d + offset;
  const amounts = [...lines[f].matchAll(rupeeAmount)].map((match) => parseRupees(match[1]));
  const asOn = /as on(.*)$/i.exec(lines.slice(d, f).join(" "))?.[1] ?? "";
  const valuedOn = (periodEnd ? longDate(periodEnd) : null) ?? longDate(asOn);
  if (!valuedOn) throw new Error(NO_VALUATION_DATE);
  const percent = /(-?\d+(?:\.\d+)?)\s*%/.exec(lines.slice(d, f + 2).join(" "));
  return {
    valuedOn,
    value: amounts[0],
    totalContribution: amounts[1] ?? 0,
    totalWithdrawal: amounts[2] ?? 0,
    charges: amounts.length >= 5 ? amounts[4] : null,
    contributionsCount: Number(/^₹\s*[\d,]+\.\d{2}\s+(\d+)/.exec(lines[f])![1]),
    xirr: percent ? Number.parseFloat(percent[1]) / 100 : null,
  };
}

function schemes(lines: string[]): { navDate: string | null; schemes: NpsStatementScheme[] } {
  const v = lines.findIndex((line) => line.includes("Investment Details - Scheme Wise Summary"));
  if (v < 0) return { navDate: null, schemes: [] };
  const end = lines.findIndex((line, i) => i > v && schemeBlockEnd.test(line));
  const block = lines.slice(v, end < 0 ? lines.length : end);
  const nav = navAsOn.exec(block.join(" "))?.[1];
  const navDate = nav ? (parseDayFirstDate(nav) ?? longDate(nav)) : null;
  const first = block.findIndex((line) => line.startsWith("NPS TRUST"));
  if (first < 0) return { navDate, schemes: [] };
  const text = block.slice(first).join(" ");
  const list = [...text.matchAll(schemeRow)].map((match) => {
    const name = `${match[1]}${match[5] ?? ""}`.replace(/\s+/g, " ").trim();
    return { name, ...npsSchemeInfo(name), value: parseRupees(match[2]), units: parseRupees(match[3]), nav: parseRupees(match[4]) };
  });
  return { navDate, schemes: list };
}

function contributionEntries(lines: string[]): string[] {
  const s = lines.findIndex((line) => /Contribution\/Redemption Details/i.test(line));
  if (s < 0) return [];
  const end = lines.findIndex((line, i) => i > s && contributionBlockEnd.test(line));
  const entries: string[] = [];
  let pending = "";
  for (const line of lines.slice(s + 1, end < 0 ? lines.length : end)) {
    if (droppedLine.test(line)) continue;
    if (datedStart.test(line)) {
      // Text that wrapped above its dated line belongs after the date.
      entries.push(pending ? `${line.slice(0, 11)} ${pending} ${line.slice(11)}` : line);
      pending = "";
    } else if (/^(By|To)\b/.test(line)) {
      pending = pending ? `${pending} ${line}` : line;
    } else if (entries.length) {
      entries[entries.length - 1] += ` ${line}`;
    }
  }
  return entries;
}

function contribution(entry: string): Omit<NpsStatementContribution, "ref"> | null {
  const date = parseDayFirstDate(entry.slice(0, 11));
  const rest = entry.slice(11);
  const amounts = [...rest.matchAll(amount)];
  if (!date || amounts.length < 3) return null;
  const lastThree = amounts.slice(-3);
  let particulars = rest;
  for (const match of [...lastThree].reverse()) {
    particulars = particulars.slice(0, match.index) + " ".repeat(match[0].length) + particulars.slice(match.index! + match[0].length);
  }
  particulars = particulars.replace(/\s+/g, " ").trim();
  const [employee, employer, total] = lastThree.map((match) => parseRupees(match[0]));
  const uploader = uploaderTail.exec(particulars);
  return {
    date,
    particulars: uploader ? particulars.slice(0, uploader.index).trim() : particulars,
    uploadedBy: uploader ? uploader[1] : null,
    employee,
    employer,
    total: total || employee + employer,
  };
}

/**
 * The statement read from the PDF's text lines. Throws the texts
 * `NOT_AN_NPS_STATEMENT`, `NO_PRAN`, `NO_SUMMARY_PDF` and `NO_VALUATION_DATE`.
 */
export function parseNpsPdf(all: string[]): NpsStatement {
  if (!isNpsStatement(all.join("\n"))) throw new Error(NOT_AN_NPS_STATEMENT);
  const tier = statementTier(all);
  // A file can hold both tiers' statements one after the other: each is read
  // from its own lines, so the second's rows never join the first account.
  const split = otherTierStart(all, tier);
  const lines = split < 0 ? all : all.slice(0, split);
  const other = split < 0 ? null : otherStatement(all.slice(split));
  const warnings = split < 0 ? [] : [otherTierWarning(other, otherTier(tier))];
  const text = lines.join("\n");
  const pran = /PRAN\s+(\d{12})/.exec(text)?.[1];
  if (!pran) throw new Error(NO_PRAN);
  const period = lines.map((line) => periodLine.exec(line)).find((match) => match != null);
  const read = summary(lines, period?.[2] ?? null);
  // The tables can run onto the next page; its header and footer are not theirs.
  const body = withoutPageFurniture(lines, (line) => blockMarker.test(line));
  const { navDate, schemes: schemeList } = schemes(body);
  const entries = contributionEntries(body)
    .filter((entry) => !balanceEntry.test(entry))
    .map(contribution);
  const contributions = entries.filter((entry) => entry != null);
  return finishNpsStatement(
    {
      cra: "Protean",
      source: "pdf",
      pran,
      name: subscriberName(lines),
      tier,
      period: { from: period ? longDate(period[1]) : null, to: read.valuedOn },
      value: read.value,
      totalContribution: read.totalContribution,
      totalWithdrawal: read.totalWithdrawal,
      charges: read.charges,
      contributionsCount: read.contributionsCount,
      xirr: read.xirr,
      schemeChoice: schemeChoice(lines),
      navDate,
      schemes: schemeList,
      contributions,
      unreadContributions: entries.length - contributions.length,
    },
    warnings,
    other,
  );
}

function otherStatement(lines: string[]): NpsStatement | null {
  try {
    return parseNpsPdf(lines);
  } catch {
    return null;
  }
}
