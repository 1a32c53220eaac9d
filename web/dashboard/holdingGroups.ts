// The dashboard's cards for each kind of holding: what it is worth, and how
// it moved today, this month and this year.
import { type AssetClassKey, fyOf, growthBetween, type Track, type YearBasis } from "../finance";
import { addDays, formatPct } from "../format";

export type HoldingGroupKey = "mf" | "shares" | "fd" | "post_office" | "real_estate";

export type HoldingGroup = {
  key: HoldingGroupKey;
  label: string;
  /** Market positions of these classes belong to the group… */
  classes?: AssetClassKey[];
  /** …or manual assets of these types. */
  types?: string[];
  noun: [string, string];
  color: string;
  to: string;
};

export const holdingGroups: readonly HoldingGroup[] = [
  { key: "mf", label: "Mutual funds", classes: ["mf_equity", "mf_debt"], noun: ["fund", "funds"], color: "var(--cat-equity)", to: "/investments" },
  { key: "shares", label: "Shares", classes: ["stocks"], noun: ["holding", "holdings"], color: "var(--cat-stocks)", to: "/investments" },
  { key: "fd", label: "Fixed deposits", types: ["fd"], noun: ["FD", "FDs"], color: "var(--cat-fixed)", to: "/fixed" },
  { key: "post_office", label: "Post office", types: ["small_saving"], noun: ["scheme", "schemes"], color: "var(--cat-retirement)", to: "/fixed" },
  { key: "real_estate", label: "Real estate", types: ["real_estate"], noun: ["property", "properties"], color: "var(--cat-property)", to: "/property" },
];

export type ChangeBases = { mtd: string; ytd: string; ytdLabel: "FYTD" | "YTD" };

/** Month to date from the previous month's last day; year to date from the 31 March or 31 December before the year began. */
export function changeBaseDates(today: string, basis: YearBasis): ChangeBases {
  const mtd = addDays(`${today.slice(0, 7)}-01`, -1);
  if (basis === "fy") return { mtd, ytd: `${fyOf(today)}-03-31`, ytdLabel: "FYTD" };
  return { mtd, ytd: `${Number(today.slice(0, 4)) - 1}-12-31`, ytdLabel: "YTD" };
}

/** A market position (type null) or a manual asset; closed manual assets come with value 0, so their tracks find their group. */
export type GroupHolding = {
  bucket: AssetClassKey;
  type: string | null;
  /** "a<asset id>" for a manual asset. */
  trackKey: string | null;
  value: number;
  invested: number;
  open: boolean;
};

export type GroupCardInput = {
  holdings: readonly GroupHolding[];
  dayByBucket: Partial<Record<AssetClassKey, number>>;
  /** null while the tracks load. */
  tracks: readonly Track[] | null;
  today: string;
  basis: YearBasis;
  excluded: readonly AssetClassKey[];
};

export type GroupRow = {
  label: string;
  /** null when there is no figure. */
  amount: number | null;
  /** The return's text, shown beside an amount of at least half a rupee. */
  ret: string | null;
  loading: boolean;
  /** Why the figure is missing. */
  missing: string | null;
};

export type HoldingGroupCard = {
  group: HoldingGroup;
  value: number;
  countText: string;
  estimated: boolean;
  rows: GroupRow[];
  note: string | null;
};

/** "<0.01%" for a return smaller than a hundredth of a percent, 2 decimals below a tenth of one, else 1. */
export function groupReturnText(ret: number): string {
  const size = Math.abs(ret);
  if (size < 0.0001) return "<0.01%";
  return formatPct(ret, size < 0.001 ? 2 : 1);
}

const missingTexts = {
  day: "No price move today",
  sinceBuy: "Add what you paid to see the gain since purchase",
  leftOut: "Left out of growth in Settings",
};

function row(label: string, amount: number | null, ret: number | null, missing: string | null, loading = false): GroupRow {
  if (loading) return { label, amount: null, ret: null, loading: true, missing: null };
  if (amount === null) return { label, amount: null, ret: null, loading: false, missing };
  const retText = Math.abs(amount) >= 0.5 && ret !== null && Number.isFinite(ret) ? groupReturnText(ret) : null;
  return { label, amount, ret: retText, loading: false, missing: null };
}

function belongs(group: HoldingGroup, holding: GroupHolding): boolean {
  return holding.type === null ? (group.classes?.includes(holding.bucket) ?? false) : (group.types?.includes(holding.type) ?? false);
}

function groupCard(group: HoldingGroup, input: GroupCardInput, bases: ChangeBases): HoldingGroupCard | null {
  const members = input.holdings.filter((holding) => belongs(group, holding));
  const open = members.filter((holding) => holding.open && holding.value > 0);
  if (open.length === 0) return null;
  const value = open.reduce((sum, holding) => sum + holding.value, 0);
  const invested = open.reduce((sum, holding) => sum + holding.invested, 0);
  const isClassGroup = group.classes !== undefined;

  const typeKeys = new Set(members.map((holding) => holding.trackKey).filter((key): key is string => key !== null));
  const tracks = input.tracks?.filter(
    (track) => !track.liability && (isClassGroup ? group.classes!.includes(track.bucket) : typeKeys.has(track.key)),
  );
  const counted = tracks?.filter((track) => !input.excluded.includes(track.bucket));
  const leftOut = tracks !== undefined && tracks.length > 0 && counted!.length === 0;
  const loading = tracks === undefined;

  const rows: GroupRow[] = [];
  if (isClassGroup) {
    const known = group.classes!.filter((key) => input.dayByBucket[key] !== undefined);
    const change = known.length > 0 ? known.reduce((sum, key) => sum + (input.dayByBucket[key] ?? 0), 0) : null;
    const base = change === null ? 0 : value - change;
    rows.push(row("Day", change, base > 0 ? change! / base : null, missingTexts.day));
  } else if (group.key === "real_estate") {
    const gain = invested > 0 ? value - invested : null;
    rows.push(row("Since buy", gain, gain !== null ? gain / invested : null, missingTexts.sinceBuy));
  } else {
    const day = tracks && growthBetween(tracks, addDays(input.today, -1), input.today);
    rows.push(row("Day", day ? day.growth : null, day ? day.ret : null, missingTexts.day, loading));
  }
  const since = (label: string, base: string) => {
    if (leftOut) return row(label, null, null, missingTexts.leftOut);
    const stats = counted && growthBetween(counted, base, input.today);
    return row(label, stats ? stats.growth : null, stats ? stats.ret : null, null, loading);
  };
  if (group.key !== "real_estate") rows.push(since("MTD", bases.mtd));
  rows.push(since(bases.ytdLabel, bases.ytd));

  const [one, many] = group.noun;
  return {
    group,
    value,
    countText: `${open.length} ${open.length === 1 ? one : many}`,
    estimated: counted?.some((track) => track.estimated) ?? false,
    rows,
    note: group.key === "real_estate" ? "Valued by you, not priced daily" : isClassGroup ? null : "Day = interest earned today",
  };
}

// The strip has room for four cards.
const cardsShown = 4;

/** The cards of the four groups of largest value, in group order. */
export function holdingGroupCards(input: GroupCardInput): HoldingGroupCard[] {
  const bases = changeBaseDates(input.today, input.basis);
  const cards = holdingGroups.map((group) => groupCard(group, input, bases)).filter((card) => card !== null);
  const largest = new Set([...cards].sort((a, b) => b.value - a.value).slice(0, cardsShown));
  return cards.filter((card) => largest.has(card));
}
