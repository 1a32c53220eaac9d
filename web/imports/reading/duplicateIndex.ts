// Two rows of one statement can be alike in every printed field (two SIP
// instalments on one day). Each gets the count of earlier rows with the same
// key, so both keep a reference of their own and a re-import still matches.

/** For each item, how many earlier items had the same key (0 for the first). */
export function duplicateIndices<T>(items: readonly T[], keyOf: (item: T) => string): number[] {
  const seen = new Map<string, number>();
  return items.map((item) => {
    const key = keyOf(item);
    const index = seen.get(key) ?? 0;
    seen.set(key, index + 1);
    return index;
  });
}
