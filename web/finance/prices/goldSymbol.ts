// The chart service's code for gold, the one price the gold holdings are
// valued from.

/** Gold futures: US dollars per troy ounce. */
export const GOLD_SYMBOL = "GC=F";
