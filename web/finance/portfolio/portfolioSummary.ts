// The sums drawn from the valued holdings: totals, the split by asset class
// and the net worth of each member.
import type { Member } from "../../data";
import { assetClasses, type AssetClassKey, assetTypeOf } from "../catalog";
import { flowsByDate, xirr } from "../maths";
import type { AllocationSlice, ManualHolding, MemberNet, PortfolioTotals, Position } from "./portfolioTypes";

export type HoldingSums = Omit<PortfolioTotals, "xirr">;

/** Every total but the return. `positions` are all of them, closed ones too; `manual` the open holdings. */
export function holdingSums(positions: readonly Position[], manual: readonly ManualHolding[]): HoldingSums {
  let marketValue = 0;
  let marketInvested = 0;
  let dayChange = 0;
  for (const position of positions) {
    if (position.closed) continue;
    marketValue += position.value;
    marketInvested += position.invested;
    dayChange += position.dayChange;
  }
  let owned = 0;
  let owed = 0;
  let manualInvested = 0;
  let lifeCover = 0;
  let lifePolicies = 0;
  let healthCover = 0;
  for (const holding of manual) {
    if (holding.liability) owed += holding.value;
    else {
      owned += holding.value;
      manualInvested += holding.invested;
    }
    const type = assetTypeOf(holding.asset.type);
    const cover = type?.lifeCover?.(holding.data) ?? 0;
    lifeCover += cover;
    if (cover > 0) lifePolicies++;
    healthCover += type?.healthCover?.(holding.data) ?? 0;
  }
  const assets = marketValue + owned;
  return {
    assets,
    liabilities: owed,
    netWorth: assets - owed,
    invested: marketInvested + manualInvested,
    marketValue,
    marketInvested,
    dayChange,
    lifeCover,
    lifePolicies,
    healthCover,
  };
}

/** With the return of every position's flows (closed ones too) and the market value held on the date. */
export function portfolioTotals(positions: readonly Position[], manual: readonly ManualHolding[], asOf: string): PortfolioTotals {
  const sums = holdingSums(positions, manual);
  const flows = flowsByDate(positions.map((position) => position.flows));
  if (sums.marketValue > 0) flows.push({ date: asOf, amount: sums.marketValue });
  return { ...sums, xirr: xirr(flows) };
}

/** Asset classes with value, largest first; each as a share of all assets. */
export function allocationOf(positions: readonly Position[], manual: readonly ManualHolding[], totalAssets: number): AllocationSlice[] {
  const byClass = new Map<AssetClassKey, number>();
  const add = (key: AssetClassKey, value: number) => {
    if (value > 0) byClass.set(key, (byClass.get(key) ?? 0) + value);
  };
  for (const position of positions) if (!position.closed) add(position.bucket, position.value);
  for (const holding of manual) if (!holding.liability) add(holding.bucket, holding.value);
  return assetClasses
    .map(({ key, label }) => {
      const value = byClass.get(key) ?? 0;
      return { key, label, value, pct: totalAssets > 0 ? value / totalAssets : 0 };
    })
    .filter((slice) => slice.value > 0)
    .sort((a, b) => b.value - a.value);
}

/** Each member's open holdings less their loans; jointly held assets belong to no member. */
export function netWorthByMember(members: readonly Member[], positions: readonly Position[], manual: readonly ManualHolding[]): MemberNet[] {
  const net = new Map<number, number>();
  const add = (memberId: number, value: number) => net.set(memberId, (net.get(memberId) ?? 0) + value);
  for (const position of positions) if (!position.closed) add(position.memberId, position.value);
  for (const holding of manual) {
    if (holding.asset.member_id !== null) add(holding.asset.member_id, holding.liability ? -holding.value : holding.value);
  }
  const listed = members.filter((member) => net.has(member.id)).map((member) => ({ member, net: net.get(member.id)! }));
  const positiveTotal = listed.reduce((sum, entry) => sum + Math.max(0, entry.net), 0);
  return listed
    .map((entry) => ({ ...entry, pct: positiveTotal > 0 ? Math.max(0, entry.net) / positiveTotal : 0 }))
    .sort((a, b) => b.net - a.net);
}
