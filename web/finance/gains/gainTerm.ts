// How long a lot must be held to be long-term, and at what head and rate its
// gain is taxed, by the rules in force on the sale date.
import { addDays, addMonths } from "../../format";
import type { TaxClass } from "./taxClass";

export type GainHead = "stcg_equity" | "ltcg_equity" | "ltcg_other" | "slab" | "vda" | "exempt";

export const gainHeadLabels: Record<GainHead, string> = {
  stcg_equity: "Short-term on equity (old 111A)",
  ltcg_equity: "Long-term on equity (old 112A)",
  ltcg_other: "Long-term, other (old 112)",
  slab: "Taxed at your slab",
  vda: "Crypto (old 115BBH)",
  exempt: "Exempt (sold before Apr 2018)",
};

export type GainTerm = {
  term: "short" | "long";
  head: GainHead;
  /** A fraction, or `slab` for the owner's own income-tax slab. */
  rate: number | "slab";
  indexed: boolean;
  /** Months of holding after which the lot is long-term; null when it never is. */
  longAfter: number | null;
};

/** Sales from this date fall under the rates of the 2024 budget. */
export const newGainsRulesDate = "2024-07-23";
/** Long-term equity gains were exempt on sales before this date. */
const equityExemptUntil = "2018-04-01";
/** Debt funds bought from this date are taxed at slab however long they are held. */
const slabOnlyFrom = "2023-04-01";
/** Other funds bought from `slabOnlyFrom` and sold from this date become long-term again. */
const otherLongAgainFrom = "2025-04-01";
/** A date far enough ahead that every current rule applies. */
const farFuture = "2099-01-01";

const slabOnly: GainTerm = { term: "short", head: "slab", rate: "slab", indexed: false, longAfter: null };

/**
 * `listed`: the lot is a security listed on an Indian exchange (a share or an
 * ETF of any kind). From 23 July 2024 every listed security is long-term
 * after 12 months, units included (section 2(42A) as amended in 2024), unless
 * section 50AA makes it short-term whatever its holding.
 */
export function gainTerm(taxClass: TaxClass, buyDate: string, sellDate: string, listed = false): GainTerm {
  const newRules = sellDate >= newGainsRulesDate;
  const isLong = (months: number) => sellDate > addMonths(buyDate, months);

  if (taxClass === "crypto") return { term: "short", head: "vda", rate: 0.3, indexed: false, longAfter: null };
  if (taxClass === "equity") {
    if (!isLong(12)) return { term: "short", head: "stcg_equity", rate: newRules ? 0.2 : 0.15, indexed: false, longAfter: 12 };
    if (sellDate < equityExemptUntil) return { term: "long", head: "exempt", rate: 0, indexed: false, longAfter: 12 };
    return { term: "long", head: "ltcg_equity", rate: newRules ? 0.125 : 0.1, indexed: false, longAfter: 12 };
  }
  if (buyDate >= slabOnlyFrom) {
    if (taxClass === "debt") return slabOnly;
    if ((taxClass === "other" || taxClass === "listed_other") && sellDate < otherLongAgainFrom) return slabOnly;
  }
  const months = taxClass === "foreign" ? 24 : newRules && (listed || taxClass === "listed_other") ? 12 : newRules ? 24 : 36;
  if (!isLong(months)) return { term: "short", head: "slab", rate: "slab", indexed: false, longAfter: months };
  return { term: "long", head: "ltcg_other", rate: newRules ? 0.125 : 0.2, indexed: !newRules, longAfter: months };
}

/** The first day a lot still short-term on the sale date would be long-term, or null. */
export function longTermFrom(taxClass: TaxClass, buyDate: string, sellDate: string, listed = false): string | null {
  if (gainTerm(taxClass, buyDate, sellDate, listed).term === "long") return null;
  const months = gainTerm(taxClass, buyDate, farFuture, listed).longAfter;
  return months === null ? null : addDays(addMonths(buyDate, months), 1);
}
