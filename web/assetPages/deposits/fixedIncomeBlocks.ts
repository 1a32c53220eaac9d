// The fixed-income page's blocks: their texts, column groups and order.
import type { AssetType } from "../../finance";
import type { Noun } from "../holdingsTableModel";
import type { FixedIncomeRow } from "./fixedIncomeRow";

export type FixedIncomeTexts = { title: string; subtitle: string; noun: Noun; short: string };

const accounts: Noun = { one: "account", many: "accounts" };
const deposits: Noun = { one: "deposit", many: "deposits" };

export const fixedIncomeBlocks: Record<string, FixedIncomeTexts> = {
  fd: { title: "Fixed deposits", subtitle: "Bank and company deposits", noun: deposits, short: "Fixed deposits" },
  small_saving: { title: "Post office schemes", subtitle: "NSC 7.7 · KVP 7.5 · SCSS 8.2 · POMIS 7.4 (Oct–Dec 2026)", noun: { one: "scheme", many: "schemes" }, short: "Post office" },
  rd: { title: "Recurring deposits", subtitle: "Monthly instalments, compounded quarterly", noun: deposits, short: "RDs" },
  bond: { title: "Bonds", subtitle: "RBI Floating Rate, 54EC, corporate and tax-free bonds", noun: { one: "bond", many: "bonds" }, short: "Bonds" },
  epf: { title: "Employees' Provident Fund", subtitle: "Rolled forward from your last balance", noun: accounts, short: "EPF" },
  ppf: { title: "Public Provident Fund", subtitle: "15-year lock-in · ₹1.5 L yearly limit", noun: accounts, short: "PPF" },
  nps: { title: "National Pension System", subtitle: "Market-linked · from your statements, rolled forward", noun: accounts, short: "NPS" },
  ssy: { title: "Sukanya Samriddhi", subtitle: "For a daughter under 10 · 21-year term", noun: accounts, short: "Sukanya" },
  annuity: { title: "Pensions & annuities", subtitle: "PMVVY and insurer annuities: a fixed income for life or a term", noun: { one: "annuity", many: "annuities" }, short: "Annuities" },
  apy: { title: "Atal Pension Yojana", subtitle: "Guaranteed pension from 60", noun: accounts, short: "APY" },
  savings: { title: "Bank & cash", subtitle: "Savings balances, updated by you", noun: accounts, short: "Bank & cash" },
};

export function fixedIncomeTextsOf(type: AssetType): FixedIncomeTexts {
  return fixedIncomeBlocks[type.type] ?? { title: type.label, subtitle: "", noun: { one: "holding", many: "holdings" }, short: type.label };
}

export type FixedIncomeGroup = "deposit" | "balance" | "cash" | "annuity" | "apy" | "other";

const groupOfType: Record<string, FixedIncomeGroup> = {
  fd: "deposit",
  small_saving: "deposit",
  rd: "deposit",
  bond: "deposit",
  epf: "balance",
  ppf: "balance",
  nps: "balance",
  ssy: "balance",
  savings: "cash",
  annuity: "annuity",
  apy: "apy",
};

export function fixedIncomeGroup(type: string): FixedIncomeGroup {
  return groupOfType[type] ?? "other";
}

export const groupChoices: Record<FixedIncomeGroup, { key: string; label: string }[]> = {
  deposit: [
    { key: "institution", label: "Bank" },
    { key: "year", label: "Maturity year" },
  ],
  balance: [{ key: "institution", label: "Held with" }],
  cash: [{ key: "institution", label: "Bank" }],
  annuity: [],
  apy: [],
  other: [],
};

export type FixedIncomeBlock = { type: AssetType; rows: FixedIncomeRow[]; openValue: number };

/** The types that have rows, largest open value first. */
export function fixedIncomeBlockList(types: readonly AssetType[], rows: readonly FixedIncomeRow[]): FixedIncomeBlock[] {
  return types
    .map((type) => {
      const own = rows.filter((row) => row.t.type === type.type);
      return { type, rows: own, openValue: own.filter((row) => !row.closed).reduce((total, row) => total + row.value, 0) };
    })
    .filter((block) => block.rows.length > 0)
    .sort((a, b) => b.openValue - a.openValue);
}

const sum = (rows: readonly FixedIncomeRow[], of: (row: FixedIncomeRow) => number) => rows.reduce((total, row) => total + of(row), 0);

/** The block's figures: its open value, and what went in when that differs in whole rupees. */
export function fixedIncomeBlockStats(type: AssetType, rows: readonly FixedIncomeRow[]): { label: string; amount: number }[] {
  const open = rows.filter((row) => !row.closed);
  const group = fixedIncomeGroup(type.type);
  const value = sum(open, (row) => row.value);
  const stats = [{ label: group === "balance" ? "estimated today" : group === "apy" ? "paid so far" : "value today", amount: value }];
  if (group === "cash" || group === "apy") return stats;
  const invested = sum(open, (row) => row.invested);
  if (Math.round(invested) !== Math.round(value)) stats.push({ label: group === "balance" ? "contributed" : group === "annuity" ? "paid" : "invested", amount: invested });
  return stats;
}

export type FixedIncomeFigures = {
  value: number;
  count: number;
  invested: number;
  earned: number;
  next: FixedIncomeRow | null;
};

/** The page's key figures over the open rows; the next to come back is the earliest deposit not yet due. */
export function fixedIncomeFigures(rows: readonly FixedIncomeRow[], today: string): FixedIncomeFigures {
  const open = rows.filter((row) => !row.closed);
  const value = sum(open, (row) => row.value);
  const invested = sum(open, (row) => row.invested);
  const coming = open
    .filter((row) => fixedIncomeGroup(row.t.type) === "deposit" && row.due !== null && row.due >= today)
    .sort((a, b) => (a.due! < b.due! ? -1 : a.due! > b.due! ? 1 : 0));
  return { value, count: open.length, invested, earned: value - invested, next: coming[0] ?? null };
}

/** What the ladder and the due-soon panel count a row as paying back. */
export const amountBack = (row: FixedIncomeRow) => row.atMaturity || row.value;
