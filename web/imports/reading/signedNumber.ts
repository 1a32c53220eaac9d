// Numbers as statements print them: "1,234.50", "(1,234.50)" and "-12.5".

/**
 * The signed value of a printed number: negative when the text holds an
 * opening parenthesis or starts with a minus sign. NaN when nothing numeric
 * is left once parentheses, commas, spaces and minus signs are removed.
 */
export function parseSignedNumber(text: string): number {
  const negative = text.includes("(") || text.trim().startsWith("-");
  const magnitude = Number.parseFloat(text.replace(/[(),\s-]/g, ""));
  return negative ? -magnitude : magnitude;
}
