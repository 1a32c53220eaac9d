/** A share as a whole percentage text, "0%" when there is no total. */
export function wholePercent(part: number, total: number): string {
  return `${total > 0 ? Math.round((part / total) * 100) : 0}%`;
}
