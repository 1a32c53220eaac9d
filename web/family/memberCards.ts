// The figures of the family page: one card per member and the family's summary.
import { ageOn, assetPagePath, assetTypeOf, categoryPages, hasNomineeFlag, type ManualHolding, type Portfolio, SENIOR_AGE } from "../finance";
import type { Member } from "../data";

export type MemberCard = {
  member: Member;
  netWorth: number;
  /** max(0, net worth) over the family's positive total; 0 when nobody's is positive. */
  share: number;
  age: number | null;
  senior: boolean;
  minor: boolean;
  nonResident: boolean;
  holdings: number;
  loans: number;
  lifeCover: number;
  nomineeGaps: ManualHolding[];
  /** Where "Review" leads: the asset itself for one gap, its category page for more. */
  reviewPath: string | null;
};

export type FamilySummary = { netWorth: number; members: number; seniors: number; minors: number; nonResidents: number };

const ADULT_AGE = 18;

type PortfolioParts = Pick<Portfolio, "byMember" | "positions" | "manual">;

function nomineeReviewPath(gaps: ManualHolding[]): string | null {
  if (gaps.length === 0) return null;
  if (gaps.length === 1) return assetPagePath(gaps[0]);
  const category = assetTypeOf(gaps[0].asset.type)?.category ?? "fixed";
  return categoryPages[category].path;
}

export function memberCards(members: Member[], portfolio: PortfolioParts | null, today: string): MemberCard[] {
  const netOf = new Map(portfolio?.byMember.map((entry) => [entry.member.id, entry.net]) ?? []);
  const positiveTotal = members.reduce((sum, member) => sum + Math.max(0, netOf.get(member.id) ?? 0), 0);
  return members.map((member) => {
    const netWorth = netOf.get(member.id) ?? 0;
    const age = ageOn(member.dob, today);
    const positions = portfolio?.positions.filter((position) => position.memberId === member.id && !position.closed) ?? [];
    const manual = portfolio?.manual.filter((holding) => holding.asset.member_id === member.id) ?? [];
    const nomineeGaps = manual.filter(
      (holding) => hasNomineeFlag(holding.asset.type) && !holding.liability && !(holding.asset.nominee ?? "").trim(),
    );
    return {
      member,
      netWorth,
      share: positiveTotal > 0 ? Math.max(0, netWorth) / positiveTotal : 0,
      age,
      senior: age !== null && age >= SENIOR_AGE,
      minor: age !== null && age < ADULT_AGE,
      nonResident: Boolean(member.residency) && member.residency !== "resident",
      holdings: positions.length + manual.length,
      loans: manual.filter((holding) => holding.liability).reduce((sum, holding) => sum + holding.value, 0),
      lifeCover: manual.reduce((sum, holding) => sum + (assetTypeOf(holding.asset.type)?.lifeCover?.(holding.data) ?? 0), 0),
      nomineeGaps,
      reviewPath: nomineeReviewPath(nomineeGaps),
    };
  });
}

export function familySummary(cards: MemberCard[], netWorth: number): FamilySummary {
  return {
    netWorth,
    members: cards.length,
    seniors: cards.filter((card) => card.senior).length,
    minors: cards.filter((card) => card.minor).length,
    nonResidents: cards.filter((card) => card.nonResident).length,
  };
}

/** "2 holdings have no nominee set". */
export function nomineeGapText(count: number): string {
  return `${count} holding${count === 1 ? " has" : "s have"} no nominee set`;
}

/** "Spouse · 44 yrs": the line under the name, before the masked PAN. */
export function relationAndAge(card: MemberCard): string {
  return [card.member.relation, card.age === null ? null : `${card.age} yrs`].filter(Boolean).join(" · ");
}

export function memberCountText(count: number): string {
  return `${count} member${count === 1 ? "" : "s"}`;
}

/** The first space-separated word of the name, for the allocation bar. */
export function firstName(name: string): string {
  return name.trim().split(/\s+/)[0] ?? name;
}
