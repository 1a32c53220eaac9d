// The words of the capital-gains panel: head badges, rates, class notes and the slab line.
import { cessRate, type GainHead, type GainRow, type TaxClass, type TaxRelief } from "../../finance";
import { formatMoney } from "../../format";
import type { MemberSlab } from "./positionGains";

export const headBadges: Record<GainHead, string> = {
  stcg_equity: "STCG",
  ltcg_equity: "LTCG",
  ltcg_other: "LTCG",
  slab: "Slab",
  vda: "Crypto",
  exempt: "Exempt",
};

export function rateText(rate: GainRow["rate"], slabRate: number): string {
  if (rate === "slab") return `slab ${Math.round(slabRate * 100)}%`;
  const percent = rate * 100;
  return `${Number.isInteger(Math.round(percent * 10) / 10) ? percent.toFixed(0) : percent.toFixed(1)}%`;
}

/** Said wherever an assumed slab is shown: with no income recorded, the rate is that of no income. */
export const noIncomeAssumed = "assumed: no income recorded";

export function slabText(slab: Pick<MemberSlab, "rate" | "basis">): string {
  const assumed = slab.basis === "income" ? " · assumed from income" : slab.basis === "none" ? ` · ${noIncomeAssumed}` : "";
  return `Slab ${Math.round(slab.rate * 100)}%${assumed}`;
}

/** A class label up to its explanation in brackets. */
export function shortClassLabel(label: string): string {
  const cut = label.indexOf(" (");
  return cut < 0 ? label : label.slice(0, cut);
}

const classNotes: Record<TaxClass, string> = {
  equity:
    "Equity: long-term after 12 months; 20% short-term and 12.5% long-term above ₹1.25 L a year for sales from 23 Jul 2024 (15% / 10% above ₹1 L before). Bought before 1 Feb 2018: cost is the higher of what you paid and the lower of the 31 Jan 2018 value and the sale value. ",
  debt: "Debt funds bought from 1 Apr 2023 are taxed at your slab however long you hold them. Older units: long-term after 24 months at 12.5% (36 months and 20% with indexation for sales before 23 Jul 2024). ",
  other:
    "Gold, international and other funds: long-term after 24 months at 12.5%. Units bought Apr 2023–Mar 2025 and sold before Apr 2025 were taxed at slab. ",
  listed_other:
    "Listed gold, silver and international ETFs: for sales from 23 Jul 2024, long-term after 12 months at 12.5%, short-term at your slab. Units bought Apr 2023–Mar 2025 and sold before Apr 2025 were taxed at slab. ",
  foreign: "Foreign shares: long-term after 24 months at 12.5%, converted to rupees at each date's rate. ",
  crypto: "Crypto: 30% on gains, no set-off of losses. ",
};

const listedDebtNote =
  "Debt ETFs bought from 1 Apr 2023 are taxed at your slab however long you hold them. Older units: for sales from 23 Jul 2024, long-term after 12 months at 12.5% (36 months and 20% with indexation before). ";

/** The class's note; a listed holding's units follow the listed rules from 23 July 2024. */
export function classNote(cls: TaxClass, listed: boolean): string {
  if (listed && cls === "debt") return listedDebtNote;
  if (listed && cls === "other") return classNotes.listed_other;
  return classNotes[cls];
}

export const estimateNote =
  "Tax shown includes 4% cess, not surcharge, and the effect on this member's other gains this year. An estimate, not tax advice.";

/** "Slab rate" when all are slab-taxed, "All long", "All short", or the counts of each. */
export function termSummary(rows: Pick<GainRow, "term" | "head">[]): string {
  if (rows.every((row) => row.head === "slab")) return "Slab rate";
  const long = rows.filter((row) => row.term === "long").length;
  if (long === rows.length) return "All long";
  if (long === 0) return "All short";
  return `${long} long · ${rows.length - long} short`;
}

const withCess = 1 + cessRate;
const halfRupee = 0.5;

function reliefPart(taxBefore: number, taken: number, where: string, relief: string): string | null {
  const [before, off] = [taxBefore * withCess, taken * withCess];
  if (off < halfRupee) return null;
  if (before - off < halfRupee) return `${formatMoney(before)} ${where}, taken by the ${relief}`;
  return `${formatMoney(before)} ${where}, ${formatMoney(off)} of it taken by the ${relief}`;
}

/**
 * Why a tax estimate is less than its rates make it: "₹1,138 at slab, taken by
 * the section 87A rebate"; null when no relief took anything. With cess, as
 * the estimate is shown.
 */
export function reliefNote(relief: TaxRelief): string | null {
  const parts = [rebateNote(relief), reliefPart(relief.specialTax, relief.basicExemption, "at special rates", "basic exemption")].filter(
    (part) => part !== null,
  );
  return parts.length > 0 ? parts.join("; ") : null;
}

/** The rebate's part of `reliefNote`, for the line of the gains at slab. */
export function rebateNote(relief: TaxRelief): string | null {
  return reliefPart(relief.slabTax, relief.rebate, "at slab", "section 87A rebate");
}

/** What a sale adds to each figure of the year's relief. */
export function reliefAdded(withSale: TaxRelief, without: TaxRelief): TaxRelief {
  return {
    slabTax: withSale.slabTax - without.slabTax,
    rebate: withSale.rebate - without.rebate,
    specialTax: withSale.specialTax - without.specialTax,
    basicExemption: withSale.basicExemption - without.basicExemption,
  };
}
