// What the path-not-taken comparison of an asset is opened with: its track,
// each renewed deposit term's maturity to start from, and its own rate for
// the fixed-rate path.
import { assetTypeOf, type AssetType, type FdTerm, type ManualHolding, toNumber } from "../finance";
import type { PathNotTakenDialogProps, PathStart } from "../investments";
import { formatDate, formatMoneyShort } from "../format";

// Policies, balances, gold and catch-alls have no money flows worth replaying.
const withoutPaths = new Set(["term", "health", "other_asset", "savings", "gold", "life"]);

/** Whether an asset's page offers the comparison: anything owned that grows from money put in. */
export function offersPathNotTaken(type: AssetType): boolean {
  return !type.liability && !withoutPaths.has(type.type);
}

/** The rate a deposit is compared at when it has none of its own. */
const fallbackRate = 0.07;

/** One start per renewed term, dated on the term's end. */
export function renewedTermStarts(terms: readonly FdTerm[]): PathStart[] {
  return terms.flatMap((term, i) =>
    term.status === "renewed" && term.endDate ? [{ date: term.endDate, label: `Term ${i + 1} matured ${formatDate(term.endDate)} · ${formatMoneyShort(term.endValue)}` }] : [],
  );
}

/** The asset's rate as a fraction. */
export function depositRate(data: ManualHolding["data"]): number {
  const rate = toNumber(data.rate);
  return rate > 0 ? rate / 100 : fallbackRate;
}

/** `terms` are a deposit's (none for other assets); `from` (a term's start) is kept only when it is one of the starts; otherwise the comparison starts at the beginning. */
export function assetPathProps(m: ManualHolding, terms: readonly FdTerm[], memberName: string | undefined, from?: string): Omit<PathNotTakenDialogProps, "onClose"> {
  const starts = renewedTermStarts(terms);
  return {
    trackKey: `a${m.asset.id}`,
    title: m.asset.name,
    sub: `${assetTypeOf(m.asset.type)?.label ?? m.asset.type} · ${memberName ?? "Joint"}`,
    starts,
    initialFrom: from && starts.some((start) => start.date === from) ? from : undefined,
    fdRate: depositRate(m.data),
  };
}
