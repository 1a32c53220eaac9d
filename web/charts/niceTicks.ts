// Round axis ticks for the charts whose axis is set by hand.

const stepMultipliers = [1, 2, 2.5, 5, 10];

// n × 10^exponent, dividing for negative exponents so that 3 × 0.1 reads 0.3,
// not 0.30000000000000004.
function scaled(n: number, exponent: number): number {
  return exponent >= 0 ? n * 10 ** exponent : n / 10 ** -exponent;
}

/**
 * Ticks from a multiple of a round step at or below `min` up to the first
 * multiple at or above `max`: 0–100 in four steps gives 0, 25, 50, 75, 100.
 * The span is at least 1, so tiny ranges still get sensible steps.
 */
export function niceTicks(max: number, min = 0, count = 4): number[] {
  if (!Number.isFinite(max) || !Number.isFinite(min) || !(count >= 1)) return [0];
  const rawStep = Math.max(1, max - min) / count;
  const exponent = Math.floor(Math.log10(rawStep));
  const multiplier = stepMultipliers.find((m) => scaled(m, exponent) >= rawStep) ?? 10;
  const step = scaled(multiplier, exponent);
  const ticks: number[] = [];
  // The span is at most count steps, so count + 2 ticks always reach max.
  for (let i = Math.floor(min / step); ticks.length <= count + 2; i++) {
    const tick = scaled(i * multiplier, exponent);
    if (tick >= max + step) break;
    ticks.push(tick);
  }
  return ticks;
}
