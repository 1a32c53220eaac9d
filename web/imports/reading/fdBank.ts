// Naming the bank of a deposit list from the text above its headings or
// from the file's name.

const bankPatterns: readonly [RegExp, string][] = [
  [/\bhdfc\b/i, "HDFC Bank"],
  [/\bstate bank of india\b|\bsbi\b/i, "State Bank of India"],
  [/\bicici\b/i, "ICICI Bank"],
  [/\baxis\b/i, "Axis Bank"],
  [/\bkotak\b/i, "Kotak Mahindra Bank"],
  [/\bidfc\b/i, "IDFC FIRST Bank"],
  [/\bindusind\b/i, "IndusInd Bank"],
  [/\byes bank\b/i, "Yes Bank"],
  [/\bbank of baroda\b/i, "Bank of Baroda"],
  [/\bpunjab national\b|\bpnb\b/i, "Punjab National Bank"],
  [/\bcanara\b/i, "Canara Bank"],
  [/\bunion bank\b/i, "Union Bank of India"],
  [/\bbajaj finance\b/i, "Bajaj Finance"],
];

/** The bank's name, or "" when neither the rows above the headings nor the file name tell. */
export function bankFromText(rows: readonly (readonly string[])[], headerRow: number, fileName: string): string {
  const above = rows
    .slice(0, Math.max(0, headerRow))
    .map((row) => row.join(" "))
    .join(" ");
  const text = `${above} ${fileName.replace(/[_.-]+/g, " ")}`;
  return bankPatterns.find(([pattern]) => pattern.test(text))?.[1] ?? "";
}
