// "Where <Month>'s change came from": what each asset class earned as tiles
// sized by it, the holdings that moved most, and where the new money came from.
import type { MoneyItem, MonthRecord } from "../dashboard";
import { growthBetween, type MonthChange, type Track } from "../finance";
import { formatDate, formatMoneyShort } from "../format";
import { HALF_RUPEE } from "./growthReport";
import { classRows, type ClassRow, type TrackFigures } from "./yearDetail";

/** How many tiles are drawn large; the rest are small. */
const largeTiles = 3;
/** A tile never shrinks below this share of all positive growth. */
const smallestShare = 0.04;

export type ClassTile = ClassRow & {
  /** The tile's width weight: its growth's size, with a floor so a still class stays visible. */
  weight: number;
  large: boolean;
  /** Its part of all positive growth, for large tiles that grew; else null. */
  share: number | null;
  estimated: boolean;
};

/** One tile per class held at the start or end of the month, largest growth (by size) first. */
export function classTiles(tracks: readonly Track[], row: Pick<MonthChange, "a" | "b" | "partial">): ClassTile[] {
  const held = classRows(tracks, row).filter((entry) => Math.abs(entry.start) >= HALF_RUPEE || Math.abs(entry.end) >= HALF_RUPEE);
  const positive = held.reduce((total, entry) => total + Math.max(0, entry.growth), 0);
  return held
    .sort((x, y) => Math.abs(y.growth) - Math.abs(x.growth))
    .map((entry, i) => ({
      ...entry,
      weight: Math.max(Math.abs(entry.growth), smallestShare * positive, 1),
      large: i < largeTiles,
      share: i < largeTiles && entry.growth > 0 && positive > 0 ? entry.growth / positive : null,
      estimated: entry.tracks.some((figures) => figures.track.estimated),
    }));
}

/** The five largest gains and the two largest losses of the month. */
export function monthMovers(tracks: readonly Track[], row: Pick<MonthChange, "a" | "b">): TrackFigures[] {
  const moved = tracks
    .map((track) => ({ ...growthBetween([track], row.a, row.b), track }))
    .filter((figures) => Math.abs(figures.growth) >= HALF_RUPEE)
    .sort((x, y) => y.growth - x.growth);
  const gains = moved.filter((figures) => figures.growth > 0).slice(0, 5);
  const losses = moved.filter((figures) => figures.growth < 0).slice(-2);
  return [...gains, ...losses];
}

/** The holding whose growth was largest in size, or null when nothing moved. */
export function largestMover(tracks: readonly Track[], row: Pick<MonthChange, "a" | "b">): TrackFigures | null {
  let largest: TrackFigures | null = null;
  for (const track of tracks) {
    const figures = { ...growthBetween([track], row.a, row.b), track };
    if (Math.abs(figures.growth) >= HALF_RUPEE && (!largest || Math.abs(figures.growth) > Math.abs(largest.growth))) largest = figures;
  }
  return largest;
}

/** Holdings priced from an old point, and in the running month the series that failed to fetch; null when none. */
export function historyWarning(row: Pick<MonthChange, "stale" | "partial">, historyFailed: readonly string[]): string | null {
  const names = [...new Set([...row.stale, ...(row.partial ? historyFailed : [])])];
  if (names.length === 0) return null;
  return (
    `⚠ History incomplete for ${names.length} ${names.length === 1 ? "holding" : "holdings"}: ${names.join(", ")}. ` +
    "Its month-end price is missing, so this month's earned figure is an estimate. It's fetched again on the next refresh."
  );
}

const dated = (item: MoneyItem) => (item.date ? `${item.label} · ${formatDate(item.date)}` : item.label);
const loanTakenPrefix = "Loan taken · ";

export type NewMoneyBox = {
  /** "Income ₹1.20 L − spent … ." with what it went into; null without income records. */
  fromIncome: string | null;
  /** The largest lump sums, "<name> · <date> · <amount>", when more came in than went out. */
  lumps: string[];
  /** "Taken out: <name amount, …>", or null. */
  takenOut: string | null;
  /** The amount borrowed, or null under half a rupee. */
  borrowed: number | null;
  loanNames: string[];
};

/** What the month's new money box says, from its change and its money record. */
export function newMoneyBox(row: Pick<MonthChange, "notFromIncome" | "borrowed">, month: MonthRecord, hasIncome: boolean): NewMoneyBox {
  const wentInto = (
    [
      ["SIPs", month.sip],
      ["lump sums", Math.max(0, month.lump - month.fromOther)],
      ["loan principal", month.emiPrincipal],
    ] as const
  )
    .filter(([, amount]) => amount >= HALF_RUPEE)
    .map(([label, amount]) => `${label} ${formatMoneyShort(amount)}`);
  const fromIncome = hasIncome
    ? `Income ${formatMoneyShort(month.income)} − spent ${formatMoneyShort(month.spent)} − EMI interest & premiums ${formatMoneyShort(month.emiInterest + month.premiums)}.` +
      (wentInto.length > 0 ? ` Went into ${wentInto.join(", ")}.` : "")
    : null;
  const lumps =
    row.notFromIncome > 0
      ? month.items
          .filter((item) => item.kind === "lump")
          .sort((x, y) => y.amount - x.amount)
          .slice(0, 3)
          .map((item) => `${dated(item)} · ${formatMoneyShort(item.amount)}`)
      : [];
  const withdrawals = month.items.filter((item) => item.kind === "out").slice(0, 3);
  return {
    fromIncome,
    lumps,
    takenOut: withdrawals.length > 0 ? `Taken out: ${withdrawals.map((item) => `${item.label} ${formatMoneyShort(item.amount)}`).join(", ")}` : null,
    borrowed: row.borrowed >= HALF_RUPEE ? row.borrowed : null,
    loanNames: month.items.filter((item) => item.kind === "loan" && item.label.startsWith(loanTakenPrefix)).map((item) => item.label.slice(loanTakenPrefix.length)),
  };
}

export type WhereItWentGroup = { label: string; total: number; entries: { label: string; amount: number }[] };

export type WhereItWent = { groups: WhereItWentGroup[]; spentLabel: string; spent: number; moreWentOut: boolean };

const isLoanTaken = (item: MoneyItem) => item.kind === "loan" && item.label.startsWith(loanTakenPrefix);

const groupsOf: { label: string; holds: (item: MoneyItem) => boolean }[] = [
  { label: "SIPs & regular", holds: (item) => item.kind === "sip" },
  { label: "Lump sums", holds: (item) => item.kind === "lump" },
  { label: "Taken out of investments", holds: (item) => item.kind === "out" },
  { label: "Loans", holds: (item) => item.kind === "emi" || (item.kind === "loan" && !isLoanTaken(item)) },
  { label: "Premiums", holds: (item) => item.kind === "premium" },
];

/** "Where it went": the month's payments by group, then what was spent. */
export function whereItWent(month: MonthRecord): WhereItWent {
  const groups = groupsOf.flatMap(({ label, holds }) => {
    const items = month.items.filter(holds);
    if (items.length === 0) return [];
    return [{ label, total: items.reduce((total, item) => total + item.amount, 0), entries: items.map((item) => ({ label: dated(item), amount: item.amount })) }];
  });
  return {
    groups,
    spentLabel: `Spent (worked out)${month.projected ? " · typical month" : ""}`,
    spent: month.spent,
    moreWentOut: month.fromOther >= HALF_RUPEE,
  };
}
