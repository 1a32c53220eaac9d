// Transaction types that the capital-gains engine treats specially.

/** On the parent: its `price` is the share of cost that moved to the demerged company. */
export const demergerOutType = "demerger_out";
/** On the child: shares received, keeping each parent lot's purchase date in `acquired`. */
export const demergerInType = "demerger_in";
/**
 * A registrar's row that undoes an earlier one (a bounced instalment, a
 * redemption taken back): its units and amount are the other row's with the
 * sign turned, and the two together count for nothing.
 */
export const reversalType = "reversal";

export function isDemergerType(type: string | null | undefined): boolean {
  return type === demergerOutType || type === demergerInType;
}

/**
 * Units that leave for another holding without a sale: passed on to a
 * nominee or heir on a death (a transmission), or into the surviving scheme
 * of a merger. Neither is a transfer for tax: no gain or loss is realised,
 * and the lots go with their cost and purchase dates.
 */
export const transmissionOutType = "transmission_out";
export const mergerOutType = "merger_out";
/**
 * The same units arriving: `amount` is the cost they carry and `acquired`
 * the purchase date of the lot they came from. Without a known cost the
 * amount is 0, and no gain is counted on them.
 */
export const transmissionInType = "transmission_in";
export const mergerInType = "merger_in";

export function isCarriedOutType(type: string | null | undefined): boolean {
  return type === transmissionOutType || type === mergerOutType;
}

export function isCarriedInType(type: string | null | undefined): boolean {
  return type === transmissionInType || type === mergerInType;
}

/** Rows that move cost from one holding to another with no money changing hands. */
export function movesCostOnly(type: string | null | undefined): boolean {
  return isDemergerType(type) || isCarriedOutType(type) || isCarriedInType(type);
}
