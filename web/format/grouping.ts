// Digit grouping of a whole-number digit string, done by hand so that every
// web engine and Node print the same text.

/** Indian grouping: the last three digits, then groups of two (12,34,56,789). */
export function groupIndian(whole: string): string {
  if (whole.length <= 3) return whole;
  const head = whole.slice(0, -3);
  const pairs = head.replace(/\B(?=(\d{2})+$)/g, ",");
  return `${pairs},${whole.slice(-3)}`;
}

/** International grouping: groups of three (123,456,789). */
export function groupThousands(whole: string): string {
  return whole.replace(/\B(?=(\d{3})+$)/g, ",");
}
