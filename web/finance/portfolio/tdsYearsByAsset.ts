// The TDS years of every deposit in one raw read. Working them out values
// every deposit year by year, and a family load computes the portfolio once
// for the family and again for each member from the same read, so the
// answer is kept per assets list while the date and the members stay the same.
import type { Member } from "../../data";
import { parseJsonObject } from "../../data";
import { withBankDayCount } from "../rateCards";
import { tdsLikelyYears } from "../tax";
import type { PortfolioData } from "./portfolioTypes";

type Remembered = { date: string; members: readonly Member[]; years: Map<number, number[]> };

const remembered = new WeakMap<object, Remembered>();

/** FD asset id → the financial years in which TDS is likely. Never change the answer. */
export function tdsYearsByAsset(data: Pick<PortfolioData, "assets" | "members">, date: string): ReadonlyMap<number, number[]> {
  const hit = remembered.get(data.assets);
  if (hit && hit.date === date && hit.members === data.members) return hit.years;
  const dobByMember = new Map(data.members.map((member) => [member.id, member.dob]));
  const assets = data.assets.map((asset) => ({
    id: asset.id,
    type: asset.type,
    member_id: asset.member_id,
    name: asset.name,
    institution: asset.institution,
    data: withBankDayCount(asset.type, asset.institution, parseJsonObject(asset.data)),
  }));
  const years = tdsLikelyYears(assets, dobByMember, date);
  remembered.set(data.assets, { date, members: data.members, years });
  return years;
}
