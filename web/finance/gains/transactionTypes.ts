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
