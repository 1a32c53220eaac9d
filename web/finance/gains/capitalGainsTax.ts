// A financial year's gains turned into tax: losses set off in the statutory
// order, the year's exemption on long-term equity gains, then 4 % cess.
// Given the member's own income rather than a slab rate, the slab gains are
// taxed at the year's slabs on top of that income with the section 87A
// rebate, and a resident's basic exemption left unused by that income is set
// off against the gains at special rates first (sections 111A, 112 and 112A).
import type { GainRow } from "./gainOfLot";
import { gainHeadLabels, type GainHead } from "./gainTerm";
import { basicExemption, incomeAfterStandardDeduction, rebate87A, slabTax } from "./newRegime";
import { slabRateEstimate } from "./slabRateEstimate";

export type HeadTax = { gain: number; taxable: number; tax: number };

/**
 * What the reliefs took off the gains' tax, before cess: the tax at slab on
 * them before the section 87A rebate and what the rebate took of it, and the
 * tax at special rates before the unused basic exemption and what it took.
 */
export type TaxRelief = { slabTax: number; rebate: number; specialTax: number; basicExemption: number };

export type CapitalGainsTax = {
  heads: Record<GainHead, HeadTax>;
  exemption: { limit: number; used: number; left: number };
  /** The basic exemption, unused by the member's other income, that took gains at special rates out of tax. */
  basicExemptionUsed: number;
  relief: TaxRelief;
  tax: number;
  cess: number;
  total: number;
  slabRate: number;
};

/** What the member earns in the year besides these gains, as recorded, and of that what is salary. */
export type YearIncome = { income: number; salary: number; resident: boolean };

const heads = Object.keys(gainHeadLabels) as GainHead[];
const shortTermLossOrder: GainHead[] = ["stcg_equity", "slab"];
const shortTermTargets: GainHead[] = ["stcg_equity", "slab", "ltcg_other", "ltcg_equity"];
const longTermLossOrder: GainHead[] = ["ltcg_equity", "ltcg_other"];
/** Health and education cess, on the tax. */
export const cessRate = 0.04;
/** Gains at special rates that a resident's unused basic exemption covers. */
const specialRateHeads: GainHead[] = ["stcg_equity", "ltcg_other", "ltcg_equity"];

/** The yearly exemption on long-term equity gains by financial year. */
function exemptionLimit(fy: number): number {
  if (fy >= 2024) return 125_000;
  if (fy >= 2018) return 100_000;
  return 0;
}

type HeadGains = { net: number; positive: number; byRate: Map<number, number> };

/**
 * `slab` is either a rate for every slab gain, or the member's income, from
 * which the slab gains' tax is worked out at the year's slabs.
 */
export function capitalGainsTax(rows: GainRow[], fy: number, slab: number | YearIncome, exemptionUsed = 0): CapitalGainsTax {
  const kept = rows.filter((row) => row.fy === fy);
  const income = typeof slab === "number" ? null : incomeAfterStandardDeduction(slab.income, slab.salary, fy);
  const slabGains = kept.reduce((sum, row) => sum + (row.head === "slab" && row.gain > 0 ? row.gain : 0), 0);
  const slabRate = typeof slab === "number" ? slab : slabRateEstimate((income ?? 0) + slabGains, fy);
  const gains = new Map<GainHead, HeadGains>(heads.map((head) => [head, { net: 0, positive: 0, byRate: new Map() }]));
  for (const row of kept) {
    const head = gains.get(row.head);
    if (!head) continue;
    head.net += row.gain;
    if (row.gain > 0) {
      const rate = row.rate === "slab" ? slabRate : row.rate;
      head.positive += row.gain;
      head.byRate.set(rate, (head.byRate.get(rate) ?? 0) + row.gain);
    }
  }
  const of = (head: GainHead) => gains.get(head) as HeadGains;
  const averageRate = (head: GainHead) => {
    const { positive, byRate } = of(head);
    if (positive <= 0) return head === "slab" ? slabRate : 0;
    let tax = 0;
    for (const [rate, amount] of byRate) tax += rate * amount;
    return tax / positive;
  };

  // Crypto losses are never set off, and exempt gains are not taxed at all.
  const balance = new Map<GainHead, number>(
    heads.map((head) => [head, head === "vda" ? of(head).positive : head === "exempt" ? 0 : of(head).net]),
  );
  const setOff = (lossHead: GainHead, targets: GainHead[]) => {
    let loss = -(balance.get(lossHead) ?? 0);
    if (loss <= 0) return;
    balance.set(lossHead, 0);
    // The loss goes where it saves the most tax first; a stable sort keeps the list order on equal rates.
    const ordered = targets.filter((head) => head !== lossHead).sort((a, b) => averageRate(b) - averageRate(a));
    for (const head of ordered) {
      const gain = balance.get(head) ?? 0;
      if (gain <= 0 || loss <= 0) continue;
      const used = Math.min(gain, loss);
      balance.set(head, gain - used);
      loss -= used;
    }
  };
  for (const head of shortTermLossOrder) setOff(head, shortTermTargets);
  for (const head of longTermLossOrder) setOff(head, longTermLossOrder);

  // Total income holds every gain in full, the year's exemption included.
  const totalGains = heads.reduce((sum, head) => sum + Math.max(0, balance.get(head) ?? 0), 0);
  const limit = exemptionLimit(fy);
  const left = Math.max(0, limit - exemptionUsed);
  const used = Math.min(left, Math.max(0, balance.get("ltcg_equity") ?? 0));
  balance.set("ltcg_equity", (balance.get("ltcg_equity") ?? 0) - used);

  let basicExemptionUsed = 0;
  let basicExemptionSaved = 0;
  const resident = typeof slab !== "number" && slab.resident;
  if (income !== null && resident) {
    let unused = Math.max(0, basicExemption(fy) - income - Math.max(0, balance.get("slab") ?? 0));
    const ordered = [...specialRateHeads].sort((a, b) => averageRate(b) - averageRate(a));
    for (const head of ordered) {
      const gain = Math.max(0, balance.get(head) ?? 0);
      const covered = Math.min(gain, unused);
      basicExemptionSaved += taxOfHead(gain, of(head).byRate, averageRate(head)) - taxOfHead(gain - covered, of(head).byRate, averageRate(head));
      balance.set(head, gain - covered);
      unused -= covered;
      basicExemptionUsed += covered;
    }
  }

  const result = {} as Record<GainHead, HeadTax>;
  let tax = 0;
  let specialTax = 0;
  for (const head of heads) {
    const taxable = Math.max(0, balance.get(head) ?? 0);
    const headTax = head === "slab" && income !== null ? 0 : taxOfHead(taxable, of(head).byRate, averageRate(head));
    result[head] = { gain: of(head).net, taxable, tax: headTax };
    tax += headTax;
    if (specialRateHeads.includes(head)) specialTax += headTax;
  }
  const relief: TaxRelief = { slabTax: result.slab.tax, rebate: 0, specialTax: specialTax + basicExemptionSaved, basicExemption: basicExemptionSaved };
  if (income !== null) {
    // The slab gains' tax is what they add to the tax on the member's own
    // income, after the rebate: which gains at special rates can also cost,
    // when they lift total income past the rebate's limit.
    const ownTax = slabTax(income, fy);
    const own = ownTax - (resident ? rebate87A(ownTax, 0, income, fy) : 0);
    const withGains = slabTax(income + result.slab.taxable, fy);
    const rebate = resident ? rebate87A(withGains, tax, income + totalGains, fy) : 0;
    result.slab.tax = Math.max(0, withGains - rebate - own);
    tax += result.slab.tax;
    relief.slabTax = withGains - ownTax;
    // Gains that lift income past the rebate's limit cost the rebate on other income: none of it is theirs then.
    relief.rebate = Math.max(0, relief.slabTax - result.slab.tax);
  }
  return {
    heads: result,
    exemption: { limit, used, left: left - used },
    basicExemptionUsed,
    relief,
    tax,
    cess: tax * cessRate,
    total: tax * (1 + cessRate),
    slabRate,
  };
}

// The taxable amount is filled from the lowest rate up, each rate covering at
// most the gains made at it; anything beyond is taxed at the highest rate.
function taxOfHead(taxable: number, byRate: Map<number, number>, averageRate: number): number {
  const rates = [...byRate.keys()].sort((a, b) => a - b);
  if (rates.length === 0) return taxable * averageRate;
  let rest = taxable;
  let tax = 0;
  for (const rate of rates) {
    const part = Math.min(rest, byRate.get(rate) ?? 0);
    tax += part * rate;
    rest -= part;
  }
  return tax + rest * rates[rates.length - 1];
}
