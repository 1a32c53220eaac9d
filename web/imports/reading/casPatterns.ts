// The pieces every statement line is matched against.

/** "05-Apr-2023", "05-04-2023", "05/04/2023": each family prints one or another, in its rows and its period. */
export const STATEMENT_DATE = String.raw`\d{2}[-/](?:[A-Za-z]{3}|\d{2})[-/]\d{4}`;
/** "1,234.50", "-12.5", "(312.456)". */
export const STATEMENT_NUMBER = String.raw`\(?-?[\d,]+\.\d+\)?`;

export const isinPattern = /ISIN\s*:\s*(IN[A-Z0-9]{10})/i;
export const panPattern = /PAN\s*:\s*([A-Z]{5}\d{4}[A-Z])/;

function datedLine(numbers: number): RegExp {
  const tail = Array.from({ length: numbers }, () => String.raw`\s+(${STATEMENT_NUMBER})`).join("");
  return new RegExp(String.raw`^(${STATEMENT_DATE})\s+(.*?)${tail}\s*$`);
}

/** Date, description, amount, units, price, unit balance. */
export const transactionLine = datedLine(4);
/** Date, description, units, price, unit balance. */
export const threeNumberLine = datedLine(3);
/** Date, description, amount. */
export const amountLine = datedLine(1);

const figureToken = new RegExp(String.raw`^${STATEMENT_NUMBER}$`);

/** True when the line prints a figure of its own ("22,841.34"); "Rs.1.00" inside a description is not one. */
export const holdsFigures = (line: string) => line.split(/\s+/).some((token) => figureToken.test(token));
