// The linked property against the loans on it: what is owed on it, the
// family's equity in it, and how much of this month's EMIs its rent pays.
import type { ReactNode } from "react";
import type { PropertyCarry, PropertyPosition } from "../../finance";
import { formatMoney, formatPct } from "../../format";
import type { PanelLine } from "./PanelLines";

export type LoanPurposeInput = {
  /** The property's name as shown, a link on the page. */
  name: ReactNode;
  kind: string;
  address: string;
  position: Pick<PropertyPosition, "value" | "loanOutstanding" | "equity" | "sale">;
  /** How many loans are linked to the property. */
  loans: number;
  /** What this loan owes today. */
  owed: number;
  /** This month's rent and EMIs on the property. */
  month: Pick<PropertyCarry, "rent" | "emi">;
};

// A rent many times the EMIs reads as a typing slip, not a share worth spelling out.
const mostShare = 9.99;

export function loanPurposeLines({ name, kind, address, position, loans, owed, month }: LoanPurposeInput): PanelLine[] {
  const hint = [kind, address].filter(Boolean).join(" · ");
  const lines: PanelLine[] = [{ label: name, hint: hint || undefined, value: position.sale ? "Sold" : formatMoney(position.value) }];
  if (position.sale) return lines;
  lines.push({
    label: "Loan against its value",
    hint: loans > 1 ? `All ${loans} loans on it: ${formatMoney(position.loanOutstanding)}` : `${formatMoney(owed)} owed`,
    value: position.value > 0 ? formatPct(position.loanOutstanding / position.value, 0) : "—",
  });
  lines.push({ label: "Your equity in it", hint: "Value less what is owed", value: formatMoney(position.equity) });
  if (month.rent > 0 && month.emi > 0) {
    lines.push({
      label: "Rent pays",
      hint: `${formatMoney(month.rent)} rent against ${formatMoney(month.emi)} of EMIs this month`,
      value: `${formatPct(Math.min(mostShare, month.rent / month.emi), 0)} of the EMI`,
    });
  }
  return lines;
}
