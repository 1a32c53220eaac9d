// Middle values of a list of amounts.

const ascending = (numbers: readonly number[]) => [...numbers].sort((x, y) => x - y);

/** The middle value; the mean of the two middle values for an even count; 0 for none. */
export function medianOf(numbers: readonly number[]): number {
  if (numbers.length === 0) return 0;
  const sorted = ascending(numbers);
  const half = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
}

/** The lower of the two middle values for an even count; 0 for none. */
export function lowerMedianOf(numbers: readonly number[]): number {
  if (numbers.length === 0) return 0;
  return ascending(numbers)[Math.floor((numbers.length - 1) / 2)];
}

/** The higher of the two middle values for an even count; 0 for none. */
export function upperMedianOf(numbers: readonly number[]): number {
  if (numbers.length === 0) return 0;
  return ascending(numbers)[Math.floor(numbers.length / 2)];
}
