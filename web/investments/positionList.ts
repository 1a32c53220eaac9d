// Which holdings the investments page lists, in what order and under which
// headings.
import type { Position } from "../finance";
import type { Member } from "../data";
import { classOf, investmentClasses, type InvestmentClass } from "./investmentClass";
import { positionGain } from "./groupSummary";

export type HoldingTab = "open" | "sold";
export type SortKey = "name" | "holder" | "invested" | "value" | "gain" | "xirr" | "day";
export type Sort = { key: SortKey; descending: boolean };
export type GroupBy = "class" | "holder" | "none";

export const defaultSort: Sort = { key: "value", descending: true };

export type ListFilter = { tab: HoldingTab; holder: number | null; search: string };

/** The text a search looks in: name, symbol, ISIN and folio, joined by single spaces. */
function searchText(position: Position): string {
  const { name, symbol, isin } = position.instrument;
  return [name, symbol ?? "", isin ?? "", position.folio ?? ""].join(" ").toLowerCase();
}

export function filterPositions(positions: readonly Position[], filter: ListFilter): Position[] {
  const needle = filter.search.trim().toLowerCase();
  return positions.filter(
    (position) =>
      position.closed === (filter.tab === "sold") &&
      (filter.holder === null || position.memberId === filter.holder) &&
      (needle === "" || searchText(position).includes(needle)),
  );
}

// A holding without a return sorts below every return there is.
const noXirr = -99;

function sortValue(position: Position, key: SortKey, memberNames: ReadonlyMap<number, string>): string | number {
  switch (key) {
    case "name":
      return position.instrument.name.toLowerCase();
    case "holder":
      return memberNames.get(position.memberId) ?? "";
    case "gain":
      return positionGain(position);
    case "xirr":
      return position.xirr ?? noXirr;
    case "day":
      return position.dayChange;
    case "invested":
      return position.invested;
    case "value":
      return position.value;
  }
}

export function sortPositions(positions: readonly Position[], sort: Sort, members: readonly Member[]): Position[] {
  const names = new Map(members.map((member) => [member.id, member.name]));
  const direction = sort.descending ? -1 : 1;
  return [...positions].sort((a, b) => {
    const left = sortValue(a, sort.key, names);
    const right = sortValue(b, sort.key, names);
    const order = typeof left === "string" ? left.localeCompare(right as string) : left - (right as number);
    return order * direction;
  });
}

/** A click on a column header: the sorted column flips; another starts A to Z for words, largest first for figures. */
export function nextSort(current: Sort, key: SortKey): Sort {
  if (current.key === key) return { key, descending: !current.descending };
  return { key, descending: key !== "name" && key !== "holder" };
}

export type PositionGroup = {
  key: string;
  label: string;
  /** The class colour; none for a holder's group or the single group. */
  color: string | null;
  /** Set when the group is a class. */
  classKey: InvestmentClass | null;
  positions: Position[];
};

/** Groups in the page's order; empty groups are left out. */
export function groupPositions(positions: readonly Position[], groupBy: GroupBy, tab: HoldingTab, members: readonly Member[]): PositionGroup[] {
  let groups: PositionGroup[];
  if (groupBy === "class") {
    groups = investmentClasses.map((meta) => ({
      key: meta.key,
      label: meta.label,
      color: meta.color,
      classKey: meta.key,
      positions: positions.filter((position) => classOf(position) === meta.key),
    }));
  } else if (groupBy === "holder") {
    groups = members.map((member) => ({
      key: `member-${member.id}`,
      label: member.name,
      color: null,
      classKey: null,
      positions: positions.filter((position) => position.memberId === member.id),
    }));
  } else {
    groups = [{ key: "all", label: tab === "sold" ? "Sold" : "All holdings", color: null, classKey: null, positions: [...positions] }];
  }
  return groups.filter((group) => group.positions.length > 0);
}

