// What both forms of the pension statement share: recognising one, the
// scheme names, and finishing a read statement.
import { formatDate, formatMoney, formatNumber, parseDayFirstDate, validIsoOrNull } from "../../format";
import { STATEMENT_DATE } from "./casPatterns";
import { cyrb53 } from "./cyrb53";
import { duplicateIndices } from "./duplicateIndex";
import type { NpsAssetClass, NpsStatement, NpsStatementDraft, NpsTier } from "./npsTypes";

export const NOT_AN_NPS_STATEMENT = "This isn't an NPS transaction statement from Protean (NSDL) CRA.";
export const NO_PRAN = "Couldn't find the PRAN in this statement.";
export const NO_VALUATION_DATE = "Couldn't read the date the holdings are valued on.";

/** True for the text of a Protean transaction statement. */
export function isNpsStatement(text: string): boolean {
  return /NPS Transaction Statement/i.test(text) && /\bPRAN\b/.test(text);
}

/** The fund manager and asset class named in a scheme's name; either may be null. */
export function npsSchemeInfo(name: string): { pfm: string | null; assetClass: NpsAssetClass | null } {
  const assetClass = /SCHEME\s+([ECGA])\s*-\s*TIER/i.exec(name)?.[1].toUpperCase() as NpsAssetClass | undefined;
  const pfm = /A\/C\s+(.+?)\s+SCHEME\b/i.exec(name)?.[1].trim();
  return { pfm: pfm ?? null, assetClass: assetClass ?? null };
}

export const otherTier = (tier: NpsTier): NpsTier => (tier === "I" ? "II" : "I");

/** What the preview says of the other tier's statement in the same file: imported with this one into its own account, or left out. */
export function otherTierWarning(other: NpsStatement | null, tier: NpsTier): string {
  const named = `This file also holds a Tier ${tier} statement`;
  if (!other) return `${named}, which couldn't be read and is left out.`;
  return `${named} (${formatMoney(other.value)} on ${formatDate(other.period.to)}): it is imported with this one, into the Tier ${tier} account.`;
}

const printedDate = new RegExp(`^${STATEMENT_DATE}$`);
const isoDate = /^\d{4}-\d{2}-\d{2}$/;

/** Whether a cell is written as a contribution date at all, readable or not. */
export function looksLikeNpsDate(text: string): boolean {
  return printedDate.test(text) || isoDate.test(text);
}

/**
 * A contribution's date: "05-Apr-2023" as printed, or ISO as a spreadsheet's
 * date cells arrive; null otherwise, also for impossible dates.
 */
export function npsContributionDate(text: string): string | null {
  if (printedDate.test(text)) return parseDayFirstDate(text);
  return isoDate.test(text) ? validIsoOrNull(text) : null;
}

function schemeSumWarning(statement: NpsStatementDraft): string | null {
  if (!statement.schemes.length) return null;
  const sum = statement.schemes.reduce((total, scheme) => total + scheme.value, 0);
  const limit = Math.max(1, 0.0005 * statement.value);
  if (!(Math.abs(sum - statement.value) > limit)) return null;
  return `The schemes add up to ₹${formatNumber(sum)}, not the ₹${formatNumber(statement.value)} in the summary. The summary is used.`;
}

/** "2 rows of the contribution table couldn't be read and are left out." */
export const unreadContributionsWarning = (count: number) =>
  `${count} ${count === 1 ? "row" : "rows"} of the contribution table couldn't be read and ${count === 1 ? "is" : "are"} left out.`;

// The table lists money taken out among the money put in, printed in
// brackets or named as such; counted as a contribution it would be a
// negative one, and a negative deduction on the tax page.
const isWithdrawal = (row: { particulars: string; total: number }) => row.total < 0 || /withdraw/i.test(row.particulars);

/**
 * The statement with each row's reference, the withdrawals apart from the
 * contributions, and the warnings.
 */
export function finishNpsStatement(statement: NpsStatementDraft, warnings: string[], otherTier: NpsStatement | null = null): NpsStatement {
  const sumWarning = schemeSumWarning(statement);
  const unread = statement.unreadContributions ? [unreadContributionsWarning(statement.unreadContributions)] : [];
  const { pran, tier, contributions: rows } = statement;
  const indices = duplicateIndices(rows, (c) => [c.date, c.particulars, c.total].join("|"));
  const referenced = rows.map((c, i) => ({
    ...c,
    ref: `nps:${cyrb53([pran, tier, c.date, c.particulars, c.total.toFixed(2), indices[i]].join("|"))}`,
  }));
  return {
    ...statement,
    contributions: referenced.filter((c) => !isWithdrawal(c)),
    withdrawals: referenced
      .filter(isWithdrawal)
      .map((c) => ({ date: c.date, particulars: c.particulars, amount: Math.abs(c.total || c.employee + c.employer), ref: c.ref })),
    warnings: [...warnings, ...(sumWarning ? [sumWarning] : []), ...unread],
    ...(otherTier ? { otherTier } : {}),
  };
}
