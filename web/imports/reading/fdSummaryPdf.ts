// HDFC Bank's "Fixed Deposit Summary" PDF, turned into the rows of a
// deposit list so that the list reader handles it like any other.

const summaryHeading = /^Sr\.? Account No\.? Branch Name CCY Principal Maturity Maturity Rate of Deposit/i;
const holderLine = /^Name ?: ?(.+)$/i;
const depositLine =
  /^(\d+) (\S+) (.+) ([A-Z]{3}) ([\d,]+\.\d{2}) ([\d,]+\.\d{2}) (\d{1,2} [A-Za-z]{3}) (\d+(?:\.\d+)?) (\d{1,2} [A-Za-z]{3})$/;
// The years of both dates wrap onto the line below the deposit, after
// whatever else wrapped there (the end of a long branch name).
const yearsLine = /(?:^|\s)(\d{4}) (\d{4})$/;

export const FD_SUMMARY_HEADINGS = [
  "Account No.",
  "Name",
  "CCY",
  "Principal Amount",
  "Maturity Amount",
  "Maturity Date",
  "Rate of Interest",
  "Deposit Start Date",
];

/** True for the text lines of the bank's deposit summary. */
export function isBankFdSummary(lines: readonly string[]): boolean {
  const head = lines.slice(0, 40).map((line) => line.trim());
  return head.some((line) => line.toLowerCase() === "fixed deposit summary") && head.some((line) => summaryHeading.test(line));
}

/** A row naming the bank, the heading row, then one row per deposit line. */
export function bankFdSummaryRows(lines: readonly string[]): string[][] {
  const trimmed = lines.map((line) => line.trim());
  const headingAt = trimmed.findIndex((line) => summaryHeading.test(line));
  const above = headingAt < 0 ? trimmed : trimmed.slice(0, headingAt);
  const holder = above.map((line) => holderLine.exec(line)?.[1].trim()).find((name) => name) ?? "";
  const rows: string[][] = [["HDFC Bank"], [...FD_SUMMARY_HEADINGS]];
  trimmed.forEach((line, i) => {
    const match = depositLine.exec(line);
    if (!match) return;
    const [, , account, , currency, principal, maturityAmount, maturityDay, rate, startDay] = match;
    const years = yearsLine.exec(trimmed[i + 1] ?? "");
    const maturity = years ? `${maturityDay} ${years[1]}` : maturityDay;
    const start = years ? `${startDay} ${years[2]}` : startDay;
    rows.push([account, holder, currency, principal, maturityAmount, maturity, rate, start]);
  });
  return rows;
}
