// The marginal income-tax rate of a yearly income under the new regime's
// slabs, for owners who have not given their own slab.
const slabs: [upTo: number, rate: number][] = [
  [400_000, 0],
  [800_000, 0.05],
  [1_200_000, 0.1],
  [1_600_000, 0.15],
  [2_000_000, 0.2],
  [2_400_000, 0.25],
];

export function slabRateEstimate(yearlyIncome: number): number {
  for (const [upTo, rate] of slabs) if (yearlyIncome <= upTo) return rate;
  return 0.3;
}
