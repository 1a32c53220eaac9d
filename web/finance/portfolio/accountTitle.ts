// Deposits and accounts are often named by their number. Such a name reads
// better as the bank and the kind of account, with only the last digits shown.

const separators = /[\s-]/g;

/** At least 8 letters, digits or "/" once spaces and hyphens are gone, at least 70 % of them digits. */
export function looksLikeAccountNumber(text: string): boolean {
  const bare = text.replace(separators, "");
  if (bare.length < 8 || !/^[A-Za-z0-9/]+$/.test(bare)) return false;
  const digits = bare.replace(/\D/g, "").length;
  return digits >= 0.7 * bare.length;
}

/** "··" and the last four characters. */
export function maskedAccount(text: string): string {
  return `··${text.replace(separators, "").slice(-4)}`;
}

export type AccountTitle = { title: string; acct: string | null };

export function accountTitle(name: string, institution: string | null | undefined, shortType: string): AccountTitle {
  if (!looksLikeAccountNumber(name)) return { title: name, acct: null };
  const bank = (institution ?? "").trim();
  return { title: bank ? `${bank} ${shortType}` : shortType, acct: maskedAccount(name) };
}

export function accountLabel(name: string, institution: string | null | undefined, shortType: string): string {
  const { title, acct } = accountTitle(name, institution, shortType);
  return acct ? `${title} ${acct}` : title;
}
