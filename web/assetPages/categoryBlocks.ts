// The category pages' blocks and key figures: which types they show, in
// which order, and the sums at their heads.
import { type AssetCategory, type AssetType, assetCatalogList } from "../finance";
import { daysBetween, formatDate, formatMoney, formatMoneyShort, formatMonth, formatNumber, formatPct } from "../format";
import type { CategoryRow } from "./categoryRow";
import type { Kpi } from "./detailFigures";
import type { Noun } from "./holdingsTableModel";

export type BlockTexts = { title: string; subtitle: string; noun: Noun };

const blockTexts: Record<string, BlockTexts> = {
  real_estate: { title: "Real estate", subtitle: "Market values you record. Revalue once a year.", noun: { one: "property", many: "properties" } },
  gold: { title: "Gold", subtitle: "Valued at today's price per gram, including duty", noun: { one: "holding", many: "holdings" } },
  sgb: { title: "Sovereign Gold Bonds", subtitle: "Gold price plus 2.5% a year · no new issues since Feb 2024", noun: { one: "bond", many: "bonds" } },
  other_asset: { title: "Other assets", subtitle: "Anything else of value", noun: { one: "asset", many: "assets" } },
  term: { title: "Term insurance", subtitle: "Pure cover for the family; nothing comes back at the end", noun: { one: "policy", many: "policies" } },
  health: { title: "Health insurance", subtitle: "Renew before the due date to keep waiting periods and no-claim bonus", noun: { one: "policy", many: "policies" } },
  life: { title: "Endowment, ULIP & money-back", subtitle: "Valued at their surrender value, and counted in net worth", noun: { one: "policy", many: "policies" } },
  loan: { title: "Loans", subtitle: "Outstanding falls with every EMI", noun: { one: "loan", many: "loans" } },
};

export function blockTextsOf(type: AssetType, goldPerGram: number | null): BlockTexts {
  const texts = blockTexts[type.type] ?? { title: type.label, subtitle: "", noun: { one: "holding", many: "holdings" } };
  if (type.type === "gold" && goldPerGram) return { ...texts, subtitle: `24K at ${formatMoney(goldPerGram)}/g, including duty` };
  return texts;
}

export function categoryTypes(category: AssetCategory): AssetType[] {
  return assetCatalogList.filter((type) => type.category === category);
}

/** The word of a type's closed list: "Sold" for real estate, else the type's own. */
export function closedLabelOf(type: AssetType): string {
  return type.type === "real_estate" ? "Sold" : (type.close?.done ?? "Closed");
}

const sum = <T>(items: readonly T[], of: (item: T) => number) => items.reduce((total, item) => total + of(item), 0);

export type Block = { type: AssetType; rows: CategoryRow[]; openValue: number };

/** Types with rows, largest open value first; insurance keeps the catalog's order. */
export function categoryBlocks(category: AssetCategory, rows: readonly CategoryRow[]): Block[] {
  const blocks = categoryTypes(category)
    .map((type) => {
      const own = rows.filter((row) => row.t.type === type.type);
      return { type, rows: own, openValue: sum(own.filter((row) => !row.closed), (row) => row.value) };
    })
    .filter((block) => block.rows.length > 0);
  return category === "insurance" ? blocks : blocks.sort((a, b) => b.openValue - a.openValue);
}

export function categoryBlockStats(type: AssetType, rows: readonly CategoryRow[]): { label: string; value: string }[] {
  const open = rows.filter((row) => !row.closed);
  const total = (of: (row: CategoryRow) => number) => sum(open, of);
  switch (type.type) {
    case "term":
      return [
        { label: "cover", value: formatMoneyShort(total((row) => row.cover)) },
        { label: "premium a year", value: formatMoney(total((row) => row.premium)) },
      ];
    case "health":
      return [
        { label: "sum insured", value: formatMoneyShort(total((row) => row.cover)) },
        { label: "premium a year", value: formatMoney(total((row) => row.premium)) },
      ];
    case "life":
      return [
        { label: "surrender value", value: formatMoney(total((row) => row.value)) },
        { label: "premiums paid", value: formatMoney(total((row) => row.invested)) },
      ];
    case "loan":
      return [
        { label: "outstanding", value: formatMoney(total((row) => row.value)) },
        { label: "EMI a month", value: formatMoney(total((row) => row.loanEmi)) },
      ];
    default: {
      const value = total((row) => row.value);
      const cost = total((row) => row.invested);
      const stats = [{ label: "value", value: formatMoney(value) }];
      if (Math.round(cost) !== Math.round(value)) stats.push({ label: "cost", value: formatMoney(cost) });
      return stats;
    }
  }
}

const plural = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;

export function insuranceKpisOf(open: readonly CategoryRow[], lifeCover: number, healthCover: number): Kpi[] {
  const premiums = sum(open, (row) => row.premium);
  const lifePolicies = open.filter((row) => row.t.lifeCover).length;
  const next = open
    .filter((row) => row.next)
    .sort((a, b) => (a.next!.date < b.next!.date ? -1 : a.next!.date > b.next!.date ? 1 : 0))[0];
  return [
    { label: "Life cover", value: formatMoneyShort(lifeCover), sub: plural(lifePolicies, "policy", "policies") },
    { label: "Health cover", value: formatMoneyShort(healthCover), sub: "sum insured" },
    { label: "Yearly premiums", value: formatMoney(premiums), sub: `≈ ${formatMoney(premiums / 12)} a month` },
    next
      ? { label: "Next premium", value: formatDate(next.next!.date).replace(/ \d{4}$/, ""), sub: `${next.name} · ${formatMoney(next.next!.amount)}` }
      : { label: "Next premium", value: "—", sub: "Nothing due" },
  ];
}

/** "in 5 months" or "in 3 yr 2 mo". */
function inMonths(months: number): string {
  if (months < 12) return `in ${plural(months, "month", "months")}`;
  return `in ${Math.floor(months / 12)} yr ${months % 12} mo`;
}

export function loanKpisOf(open: readonly CategoryRow[], today: string): Kpi[] {
  const outstanding = sum(open, (row) => row.value);
  const borrowed = sum(open, (row) => row.invested);
  const interestPaid = sum(open, (row) => row.loan?.interestPaid ?? 0);
  const interestToCome = sum(open, (row) => row.loan?.interestToCome ?? 0);
  const emis = sum(open, (row) => row.loanEmi);
  const lastDue = open.map((row) => row.due).filter((due): due is string => Boolean(due)).sort().at(-1);
  const repaidText = borrowed > 0 ? ` · ${formatPct(1 - outstanding / borrowed, 0)} of ${formatMoneyShort(borrowed)} repaid` : "";
  return [
    { label: "Outstanding", value: formatMoney(outstanding), sub: `${plural(open.length, "loan", "loans")}${repaidText}` },
    { label: "Interest paid", value: formatMoney(interestPaid), sub: `${formatMoney(interestToCome)} still to come` },
    { label: "Monthly EMIs", value: formatMoney(emis), sub: `${formatMoney(emis * 12)} a year` },
    lastDue
      ? { label: "Debt-free", value: formatMonth(lastDue), sub: inMonths(Math.max(0, Math.round(daysBetween(today, lastDue) / 30.44))) }
      : { label: "Debt-free", value: "—" },
  ];
}

export function propertyKpisOf(open: readonly CategoryRow[], goldPerGram: number | null): Kpi[] {
  const value = sum(open, (row) => row.value);
  const cost = sum(open, (row) => row.invested);
  const gain = value - cost;
  const grams = sum(open, (row) => {
    const weight = Number(row.m.data.grams) || 0;
    if (row.t.type === "gold") return (weight * (Number(row.m.data.karat) || 22)) / 24;
    return row.t.type === "sgb" ? weight : 0;
  });
  return [
    { label: "Value today", value: formatMoney(value), sub: `across ${plural(open.length, "holding", "holdings")}` },
    { label: "Cost", value: formatMoney(cost), sub: "what you paid" },
    { label: "Gain", value: formatMoney(Math.abs(gain)), sub: cost > 0 ? `${formatPct(gain / cost)} on cost` : undefined, tone: gain >= 0 ? "gain" : "loss" },
    {
      label: "Gold",
      value: `${formatNumber(grams)} g`,
      sub: goldPerGram ? `24K at ${formatMoney(goldPerGram)}/g` : "no gold price yet",
    },
  ];
}

export const addButtonText: Record<Exclude<AssetCategory, "fixed">, string> = {
  property: "Add property or gold",
  insurance: "Add policy",
  loan: "Add loan",
};
