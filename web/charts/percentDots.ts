export type DotShare<T> = { item: T; dots: number };

/**
 * Whole dots per item adding up to `total` (100 for one dot a percent): every
 * item with a value gets at least one, the rest go by largest remainder.
 * Items without a positive value are left out; the order is kept. With more
 * items than dots, every item keeps its one dot and the total is exceeded.
 */
export function percentDots<T extends { value: number }>(items: readonly T[], total = 100): DotShare<T>[] {
  const counted = items.filter((item) => Number.isFinite(item.value) && item.value > 0);
  const sum = counted.reduce((acc, item) => acc + item.value, 0);
  if (counted.length === 0 || !(sum > 0)) return [];

  const shares = counted.map((item) => {
    const raw = (item.value / sum) * total;
    return { item, dots: Math.max(1, Math.floor(raw)), remainder: raw - Math.floor(raw) };
  });
  let given = shares.reduce((acc, share) => acc + share.dots, 0);

  // Each item gets at most one extra dot, so this runs at most once per item.
  const byRemainder = [...shares].sort((a, b) => b.remainder - a.remainder);
  for (const share of byRemainder) {
    if (given >= total) break;
    share.dots += 1;
    given += 1;
  }

  // Only the minimum of one dot can overshoot, by at most one dot per item.
  for (let round = 0; given > total && round < shares.length; round++) {
    let richest: (typeof shares)[number] | null = null;
    for (const share of shares) if (share.dots > 1 && (!richest || share.dots > richest.dots)) richest = share;
    if (!richest) break;
    richest.dots -= 1;
    given -= 1;
  }

  return shares.map(({ item, dots }) => ({ item, dots }));
}
