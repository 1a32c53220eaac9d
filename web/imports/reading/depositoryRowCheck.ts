// A depository row is stored only where its own arithmetic holds: its units
// at its price make its printed value. A figure taken from the wrong column
// (a face value for the quantity, an average cost for the NAV) breaks it.

/** Half of the last place a figure was printed to: 0.005 for "1,012.50", 0.5 for "10". */
function halfLastPlace(printed: string | null): number {
  const decimals = /\.(\d+)\)?$/.exec(printed ?? "")?.[1].length ?? 0;
  return 0.5 * 10 ** -decimals;
}

/**
 * True when units × price gives the value to the rupee, or to what the
 * statement's rounding of its price can move it by (a unit price printed to
 * four places, times many units). A row without a price or a value has
 * nothing to check.
 */
export function depositoryFiguresAgree(units: number, nav: number | null, value: number | null, printedNav: string | null): boolean {
  if (nav === null || value === null) return true;
  const slack = Math.max(1, Math.abs(units) * halfLastPlace(printedNav));
  return Math.abs(units * nav - value) <= slack;
}
