import type { CashFlow } from "./xirr";

/**
 * A holding's modelled history: its value on any date and the money that
 * went in (positive) or came out (negative), dated.
 */
export type ValueModel = { money: CashFlow[]; value: (date: string) => number };
