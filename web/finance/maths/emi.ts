/** The monthly instalment that repays `principal` over `months` at a yearly rate; not rounded. */
export function emiFor(principal: number, yearlyRate: number, months: number): number {
  if (!(months > 0)) return 0;
  const r = yearlyRate / 12;
  if (r === 0) return principal / months;
  const growth = (1 + r) ** months;
  return (principal * r * growth) / (growth - 1);
}
