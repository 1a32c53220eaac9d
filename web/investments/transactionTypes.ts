// The kinds of transaction a holding's form offers and how the ledger table names them.

export type TransactionType =
  | "buy"
  | "sip"
  | "sell"
  | "dividend"
  | "bonus"
  | "dividend_reinvest"
  | "switch_in"
  | "switch_out"
  | "opening";

/** +1 adds units, −1 takes them away, 0 leaves them. */
export type UnitSign = 1 | -1 | 0;

export const transactionTypes: readonly { type: TransactionType; label: string; sign: UnitSign }[] = [
  { type: "buy", label: "Buy / lump sum", sign: 1 },
  { type: "sip", label: "SIP instalment", sign: 1 },
  { type: "sell", label: "Sell / redeem", sign: -1 },
  { type: "dividend", label: "Dividend received", sign: 0 },
  { type: "bonus", label: "Bonus / split units", sign: 1 },
  { type: "dividend_reinvest", label: "Dividend reinvested", sign: 1 },
  { type: "switch_in", label: "Switch in", sign: 1 },
  { type: "switch_out", label: "Switch out", sign: -1 },
  { type: "opening", label: "Opening balance", sign: 1 },
];

export function isTransactionType(type: string): type is TransactionType {
  return transactionTypes.some((entry) => entry.type === type);
}

export function unitSign(type: TransactionType): UnitSign {
  return transactionTypes.find((entry) => entry.type === type)!.sign;
}

const typeNames: Record<string, string> = {
  sip: "SIP",
  buy: "Buy",
  sell: "Sell",
  switch_in: "Switch in",
  switch_out: "Switch out",
  dividend: "Dividend",
  bonus: "Bonus",
  split: "Split",
};

export function transactionTypeName(type: string): string {
  if (Object.hasOwn(typeNames, type)) return typeNames[type];
  const spaced = type.replace(/_/g, " ");
  return spaced.charAt(0).toUpperCase() + spaced.slice(1);
}
