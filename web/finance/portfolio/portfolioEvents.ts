// What falls due in the next 90 days: maturities, instalments and premiums,
// and documents that expire.
import type { DocumentRow } from "../../data";
import { addDays } from "../../format";
import { assetPagePath, type AssetType, assetTypeOf, type DueItem, type ValuationContext } from "../catalog";
import { accountLabel } from "./accountTitle";
import type { ManualHolding, PortfolioEvent } from "./portfolioTypes";

export const eventHorizonDays = 90;

export type EventInputs = {
  /** Open holdings, in `assets` order. */
  manual: readonly ManualHolding[];
  documents: readonly DocumentRow[];
  memberId: number | null;
  memberName: (memberId: number | null | undefined) => string;
  context: ValuationContext;
  /** Latest rupee rate of a currency, 0 when unknown. */
  latestRate: (currency: string) => number;
};

/**
 * What a maturing asset pays out: valued again on its maturity date, in
 * rupees; the value now when that fails or gives nothing.
 */
function maturityAmount(holding: ManualHolding, date: string, inputs: EventInputs): number {
  const type = assetTypeOf(holding.asset.type)!;
  try {
    const factor = holding.asset.currency !== "INR" && type.type !== "savings" ? inputs.latestRate(holding.asset.currency) : 1;
    const amount = type.value(holding.data, { ...inputs.context, asOf: date }).value * factor;
    return Number.isFinite(amount) && amount > 0 ? amount : holding.value;
  } catch {
    return holding.value;
  }
}

function nextDueOf(type: AssetType, holding: ManualHolding, date: string): DueItem | null {
  try {
    return type.nextDue?.(holding.data, date) ?? null;
  } catch {
    return null;
  }
}

export function portfolioEvents(inputs: EventInputs): PortfolioEvent[] {
  const { asOf } = inputs.context;
  const horizon = addDays(asOf, eventHorizonDays);
  const events: PortfolioEvent[] = [];

  for (const holding of inputs.manual) {
    const type = assetTypeOf(holding.asset.type);
    if (!type) continue;
    const { asset } = holding;
    const label = accountLabel(asset.name, asset.institution, type.short);
    const member = inputs.memberName(asset.member_id);
    const to = assetPagePath(holding);
    const maturity = holding.maturity;
    if (maturity && maturity >= asOf && maturity <= horizon) {
      events.push({
        date: maturity,
        title: `${label}${holding.liability ? " ends" : " matures"}`,
        detail: `${member} · ${type.short}`,
        amount: holding.liability ? null : maturityAmount(holding, maturity, inputs),
        kind: "maturity",
        to,
      });
    }
    const due = nextDueOf(type, holding, asOf);
    if (due && due.date <= horizon) {
      events.push({
        date: due.date,
        title: `${due.label}: ${label}`,
        detail: asset.institution ? `${member} · ${asset.institution}` : member,
        amount: due.amount,
        kind: type.type === "loan" ? "emi" : "premium",
        to,
      });
    }
  }

  for (const document of inputs.documents) {
    const expiry = document.expiry_date;
    if (!expiry || expiry > horizon) continue;
    const passes = inputs.memberId === null || (document.member_id !== null && document.member_id === inputs.memberId);
    if (!passes) continue;
    events.push({
      date: expiry,
      title: `${document.title} ${expiry < asOf ? "expired" : "expires"}`,
      detail: `${inputs.memberName(document.member_id)} · in vault`,
      amount: null,
      kind: "expiry",
      to: "/vault",
    });
  }

  // Array sorting is stable: items of one date keep the order they were added in.
  return events.sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
}
