// Transaction types that the capital-gains engine treats specially.

/** On the parent: its `price` is the share of cost that moved to the demerged company. */
export const demergerOutType = "demerger_out";
/** On the child: shares received, keeping each parent lot's purchase date in `acquired`. */
export const demergerInType = "demerger_in";

export function isDemergerType(type: string | null | undefined): boolean {
  return type === demergerOutType || type === demergerInType;
}
