// The new tax regime of section 115BAC, the only one the app estimates, by
// financial year: its slabs, the standard deduction on salary and the
// section 87A rebate of residents with its marginal relief. Years before the
// first row take the first row's figures; years after the last, the last's
// (the Income-tax Act 2025 keeps the FY 2025-26 figures).

type Slab = [upTo: number, rate: number];

export type NewRegime = {
  /** Each slab's upper bound (inclusive) and its rate; income above the last is taxed at `topRate`. */
  slabs: Slab[];
  standardDeduction: number;
  /** The rebate: all of the tax, at most `most`, when total income is at most `incomeUpTo`. */
  rebate: { incomeUpTo: number; most: number };
};

export const topRate = 0.3;

const regimes: [fromFy: number, regime: NewRegime][] = [
  [
    2023,
    {
      slabs: [[300_000, 0], [600_000, 0.05], [900_000, 0.1], [1_200_000, 0.15], [1_500_000, 0.2]],
      standardDeduction: 50_000,
      rebate: { incomeUpTo: 700_000, most: 25_000 },
    },
  ],
  [
    2024,
    {
      slabs: [[300_000, 0], [700_000, 0.05], [1_000_000, 0.1], [1_200_000, 0.15], [1_500_000, 0.2]],
      standardDeduction: 75_000,
      rebate: { incomeUpTo: 700_000, most: 25_000 },
    },
  ],
  [
    2025,
    {
      slabs: [[400_000, 0], [800_000, 0.05], [1_200_000, 0.1], [1_600_000, 0.15], [2_000_000, 0.2], [2_400_000, 0.25]],
      standardDeduction: 75_000,
      rebate: { incomeUpTo: 1_200_000, most: 60_000 },
    },
  ],
];

/** The newest year the table knows: what an estimate without a year uses. */
export const newestRegimeFy = regimes[regimes.length - 1][0];

export function newRegime(fy: number): NewRegime {
  let found = regimes[0][1];
  for (const [from, regime] of regimes) if (fy >= from) found = regime;
  return found;
}

/** The income on which no tax is charged: what a resident's special-rate gains may use up when other income leaves it unused. */
export function basicExemption(fy: number): number {
  return newRegime(fy).slabs[0][0];
}

/** Income after the standard deduction, which salary (at most) earns. */
export function incomeAfterStandardDeduction(income: number, salary: number, fy: number): number {
  return Math.max(0, income - Math.min(Math.max(0, salary), newRegime(fy).standardDeduction));
}

/** The tax on income taxed at the slabs, before any rebate. */
export function slabTax(income: number, fy: number): number {
  let tax = 0;
  let below = 0;
  for (const [upTo, rate] of newRegime(fy).slabs) {
    if (income <= below) return tax;
    tax += (Math.min(income, upTo) - below) * rate;
    below = upTo;
  }
  return income > below ? tax + (income - below) * topRate : tax;
}

/**
 * The section 87A rebate of a resident: it comes off the tax on slab income
 * only, never off the tax on gains at special rates, though those gains count
 * in the total income that decides it. Just above the limit, marginal relief
 * keeps the tax from exceeding the income above the limit.
 */
export function rebate87A(slabIncomeTax: number, specialRateTax: number, totalIncome: number, fy: number): number {
  const { incomeUpTo, most } = newRegime(fy).rebate;
  if (totalIncome <= incomeUpTo) return Math.min(slabIncomeTax, most);
  return Math.min(slabIncomeTax, Math.max(0, slabIncomeTax + specialRateTax - (totalIncome - incomeUpTo)));
}
