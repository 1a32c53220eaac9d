// A month's loan payments and insurance premiums, read from the holdings' terms.
import { loanChargeLabels, loanChargesUntil, loanPaymentsBetween, toNumber } from "../../finance";
import { premiumDates } from "./premiumDates";
import type { MoneyHolding, MoneyItem } from "./moneyTypes";

const policyTypes = new Set(["term", "health", "life"]);

function chargeLabel(kind: string): string {
  return Object.hasOwn(loanChargeLabels, kind) ? loanChargeLabels[kind as keyof typeof loanChargeLabels] : "Loan charge";
}

/** The entries dated from `from` to `to`: EMIs (interest, GST, charges paid), principal repaid and premiums. */
export function holdingEntries(holdings: readonly MoneyHolding[], from: string, to: string): MoneyItem[] {
  const items: MoneyItem[] = [];
  for (const holding of holdings) {
    const { name, data } = holding;
    if (holding.type === "loan") {
      for (const row of loanPaymentsBetween(data, from, to)) {
        if (row.interest > 0) items.push({ label: `EMI · ${name}`, amount: row.interest, kind: "emi", date: row.date });
        if (row.principal > 0) {
          const label = row.kind === "prepayment" ? `Prepayment · ${name}` : `Principal · ${name}`;
          items.push({ label, amount: row.principal, kind: "loan", date: row.date });
        }
        if ((row.gst ?? 0) > 0) items.push({ label: `GST on interest · ${name}`, amount: row.gst ?? 0, kind: "emi", date: row.date });
      }
      for (const charge of loanChargesUntil(data, to)) {
        if (charge.financed || charge.date < from) continue;
        items.push({ label: `${chargeLabel(charge.kind)} · ${name}`, amount: charge.amount, kind: "emi", date: charge.date });
      }
    } else if (policyTypes.has(holding.type)) {
      const premium = toNumber(data.premium);
      if (premium === 0) continue;
      for (const date of premiumDates(holding.type, data, from, to)) {
        items.push({ label: `Premium · ${name}`, amount: premium, kind: "premium", date });
      }
    }
  }
  return items;
}

/** EMI interest (kind `emi`), principal (kind `loan`) and premiums summed. */
export function holdingSums(items: readonly MoneyItem[]): { emiInterest: number; emiPrincipal: number; premiums: number } {
  let emiInterest = 0;
  let emiPrincipal = 0;
  let premiums = 0;
  for (const item of items) {
    if (item.kind === "emi") emiInterest += item.amount;
    else if (item.kind === "loan") emiPrincipal += item.amount;
    else if (item.kind === "premium") premiums += item.amount;
  }
  return { emiInterest, emiPrincipal, premiums };
}
