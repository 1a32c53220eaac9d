// The family's holdings largest first, as the treemap lists them: market
// positions by their short fund names and manual holdings by their titles.
import { accountTitle, assetClasses, assetPagePath, assetTypeOf } from "../../finance";
import type { DashboardPortfolio } from "../dashboardView";
import type { Member } from "../../data";
import { formatPct } from "../../format";
import { shortFundName } from "./shortFundName";
import type { TreemapItem } from "./treemapBoxes";

export type LargestHolding = Omit<TreemapItem, "onClick"> & { to: string };

export type LargestHoldings = {
  items: LargestHolding[];
  otherValue: number;
  otherCount: number;
  /** The value of every holding listed. */
  total: number;
  subtitle: string;
};

export const treemapTopCount = 12;

const classLabels = new Map<string, string>(assetClasses.map((entry) => [entry.key, entry.label]));

function firstName(members: readonly Member[], memberId: number | null): string {
  const member = memberId === null ? undefined : members.find((candidate) => candidate.id === memberId);
  return member ? member.name.trim().split(/\s+/)[0] : "Joint";
}

export function largestHoldings(p: DashboardPortfolio, members: readonly Member[]): LargestHoldings {
  const listed: LargestHolding[] = [];
  for (const position of p.positions) {
    if (position.closed || !(position.value > 0)) continue;
    listed.push({
      key: position.key,
      name: shortFundName(position.instrument.name),
      acct: null,
      who: firstName(members, position.memberId),
      kind: classLabels.get(position.bucket) ?? position.bucket,
      bucket: position.bucket,
      value: position.value,
      xirr: position.xirr,
      to: `/investments/${position.key.replace(":", "-")}`,
    });
  }
  for (const holding of p.manual) {
    if (holding.liability || !(holding.value > 0)) continue;
    const { asset } = holding;
    const { title, acct } = accountTitle(asset.name, asset.institution, assetTypeOf(asset.type)?.short ?? holding.typeLabel);
    listed.push({
      key: `a${asset.id}`,
      name: title,
      acct,
      who: firstName(members, asset.member_id),
      kind: classLabels.get(holding.bucket) ?? holding.bucket,
      bucket: holding.bucket,
      value: holding.value,
      xirr: holding.xirr,
      to: assetPagePath(holding),
    });
  }
  listed.sort((a, b) => b.value - a.value);
  const items = listed.slice(0, treemapTopCount);
  const rest = listed.slice(treemapTopCount);
  const total = listed.reduce((sum, item) => sum + item.value, 0);
  const top = items.reduce((sum, item) => sum + item.value, 0);
  return {
    items,
    otherValue: rest.reduce((sum, item) => sum + item.value, 0),
    otherCount: rest.length,
    total,
    subtitle: `Top ${items.length} of ${listed.length} make up ${formatPct(total > 0 ? top / total : 0, 0)} of your assets`,
  };
}
