// What the printed emergency sheet and its on-screen map of accounts list.
import { assetTypeOf, emiFor, hasNomineeFlag, type ManualHolding, type Portfolio, type Position, toNumber } from "../finance";
import type { AssetCategory } from "../finance";
import type { DocumentRow, Member } from "../data";
import { formatDate, formatMoney } from "../format";
import { memberName } from "./documentList";
import type { TopicText } from "./emergencyTopics";

/** Printed column heads that never wrap. */
export const NOWRAP_COLUMNS = new Set([
  "Held by", "Nominee", "Insured", "Borrower", "Matures", "Ends", "Expires", "For", "Kind",
  "Value", "Cover", "Premium", "EMI", "Outstanding", "Owns", "Owes", "Net",
]);

const DASH = "—";

type SheetPortfolio = Pick<Portfolio, "positions" | "manual" | "totals" | "allocation">;

/** The account's number as the institution knows it, or null. */
export function accountNumberOf(holding: Pick<ManualHolding, "data">): string | null {
  const text = (key: string) => {
    const value = holding.data[key];
    return value === undefined || value === null || String(value).trim() === "" ? null : String(value).trim();
  };
  const uan = text("uan");
  const pran = text("pran");
  return text("account_no") ?? text("policy_no") ?? (uan ? `UAN ${uan}` : null) ?? (pran ? `PRAN ${pran}` : null);
}

export function amountOf(value: unknown): number {
  return toNumber(value);
}

/** A fund's name without its plan and option: "Parag Parikh Flexi Cap Fund - Direct Plan" → "Parag Parikh Flexi Cap Fund". */
export function holdingName(position: Pick<Position, "instrument">): string {
  return position.instrument.name.split(" - ")[0];
}

export function openPositions(portfolio: Pick<Portfolio, "positions">): Position[] {
  return portfolio.positions.filter((position) => !position.closed).sort((a, b) => b.value - a.value);
}

function categoryOf(holding: ManualHolding): AssetCategory {
  return assetTypeOf(holding.asset.type)?.category ?? "fixed";
}

export function coverOf(holding: ManualHolding): number {
  const assured = holding.data.sum_assured;
  return amountOf(assured !== undefined && assured !== null && assured !== "" ? assured : holding.data.sum_insured);
}

function manualIn(portfolio: Pick<Portfolio, "manual">, category: AssetCategory): ManualHolding[] {
  return portfolio.manual.filter((holding) => categoryOf(holding) === category).sort((a, b) => b.value - a.value);
}

// ---- the topics -------------------------------------------------------------

export type PrintedTopics = { letter: TopicText | null; others: TopicText[]; leftOut: string[] };

/** Blank topics are left out; the first topic, when written, is the letter. */
export function printedTopics(topics: TopicText[]): PrintedTopics {
  const written = (topic: TopicText) => topic.text.trim() !== "";
  const [first, ...rest] = topics;
  return {
    letter: first && written(first) ? { title: first.title, text: first.text.trim() } : null,
    others: rest.filter(written).map((topic) => ({ title: topic.title, text: topic.text.trim() })),
    leftOut: topics.filter((topic) => !written(topic)).map((topic) => topic.title),
  };
}

// ---- "What we own, at a glance" --------------------------------------------

export type Glance = {
  netWorth: number;
  assets: number;
  liabilities: number;
  lifeCover: number;
  healthCover: number;
  accounts: number;
};

export function glanceOf(portfolio: SheetPortfolio): Glance {
  const { totals } = portfolio;
  return {
    netWorth: totals.netWorth,
    assets: totals.assets,
    liabilities: totals.liabilities,
    lifeCover: totals.lifeCover,
    healthCover: totals.healthCover,
    accounts: openPositions(portfolio).length + portfolio.manual.length,
  };
}

export type MemberBalance = { member: Member; owns: number; owes: number; net: number };

/** The members who own or owe something; the sheet shows them only when there is more than one. */
export function memberBalances(portfolio: Pick<Portfolio, "positions" | "manual">, members: Member[]): MemberBalance[] {
  return members
    .map((member) => {
      const held = openPositions(portfolio).filter((position) => position.memberId === member.id);
      const manual = portfolio.manual.filter((holding) => holding.asset.member_id === member.id);
      const owns =
        held.reduce((sum, position) => sum + position.value, 0) +
        manual.filter((holding) => !holding.liability).reduce((sum, holding) => sum + holding.value, 0);
      const owes = manual.filter((holding) => holding.liability).reduce((sum, holding) => sum + holding.value, 0);
      return { member, owns, owes, net: owns - owes, held: held.length + manual.length };
    })
    .filter((row) => row.held > 0)
    .map(({ held: _held, ...row }) => row);
}

// ---- "Every account" --------------------------------------------------------

/** A cell's text; `flag` marks a nominee that is missing where one is expected. */
export type SheetCell = { text: string; flag?: boolean };

export type AccountGroup = {
  title: string;
  columns: string[];
  rows: SheetCell[][];
  totalLabel: string;
  /** The column the total stands under. */
  totalColumn: string;
  total: number;
};

const cell = (text: string | null | undefined): SheetCell => ({ text: text?.trim() ? text.trim() : DASH });

function nomineeCell(holding: ManualHolding): SheetCell {
  const nominee = holding.asset.nominee?.trim();
  if (nominee) return { text: nominee };
  return hasNomineeFlag(holding.asset.type) ? { text: "Not set", flag: true } : { text: DASH };
}

function money(amount: number): SheetCell {
  return { text: formatMoney(amount) };
}

function emiOf(holding: ManualHolding): number {
  const typed = amountOf(holding.data.emi);
  if (typed > 0) return typed;
  const { principal, rate, months } = holding.data;
  if (principal === undefined || principal === "" || rate === undefined || rate === "") return 0;
  return emiFor(amountOf(principal), amountOf(rate) / 100, amountOf(months));
}

function premiumText(holding: ManualHolding): string {
  const premium = amountOf(holding.data.premium);
  if (!premium) return DASH;
  const frequency = typeof holding.data.frequency === "string" ? holding.data.frequency : "";
  return frequency ? `${formatMoney(premium)} ${frequency}` : formatMoney(premium);
}

export function accountGroups(portfolio: SheetPortfolio, members: Member[]): AccountGroup[] {
  const who = (memberId: number | null) => memberName(members, memberId);
  const positions = openPositions(portfolio);
  const market: AccountGroup = {
    title: "Mutual funds, shares and ETFs",
    columns: ["Holding", "Held by", "Folio / ticker", "Value"],
    rows: positions.map((position) => [
      cell(holdingName(position)),
      cell(who(position.memberId)),
      cell(position.folio || position.instrument.symbol || position.instrument.isin),
      money(position.value),
    ]),
    totalLabel: "Total",
    totalColumn: "Value",
    total: positions.reduce((sum, position) => sum + position.value, 0),
  };
  const sumOfValues = (items: ManualHolding[]) => items.reduce((sum, holding) => sum + holding.value, 0);
  const fixed = manualIn(portfolio, "fixed");
  const property = manualIn(portfolio, "property");
  const insurance = manualIn(portfolio, "insurance");
  const loans = manualIn(portfolio, "loan");
  const manualGroups: AccountGroup[] = [
    {
      title: "Deposits, savings and retirement",
      columns: ["Account", "Institution", "Account no.", "Held by", "Nominee", "Matures", "Value"],
      rows: fixed.map((holding) => [
        cell(holding.asset.name),
        cell(holding.asset.institution),
        cell(accountNumberOf(holding)),
        cell(who(holding.asset.member_id)),
        nomineeCell(holding),
        cell(holding.maturity ? formatDate(holding.maturity) : null),
        money(holding.value),
      ]),
      totalLabel: "Total",
      totalColumn: "Value",
      total: sumOfValues(fixed),
    },
    {
      title: "Property and gold",
      columns: ["Item", "Where / issuer", "Held by", "Nominee", "Value"],
      rows: property.map((holding) => [
        cell(holding.asset.name),
        cell(holding.asset.institution),
        cell(who(holding.asset.member_id)),
        nomineeCell(holding),
        money(holding.value),
      ]),
      totalLabel: "Total",
      totalColumn: "Value",
      total: sumOfValues(property),
    },
    {
      title: "Insurance",
      columns: ["Policy", "Insurer", "Policy no.", "Insured", "Nominee", "Cover", "Premium"],
      rows: insurance.map((holding) => [
        cell(holding.asset.name),
        cell(holding.asset.institution),
        cell(accountNumberOf(holding)),
        cell(who(holding.asset.member_id)),
        nomineeCell(holding),
        money(coverOf(holding)),
        cell(premiumText(holding)),
      ]),
      totalLabel: "Cover",
      totalColumn: "Cover",
      total: insurance.reduce((sum, holding) => sum + coverOf(holding), 0),
    },
    {
      title: "Loans we owe",
      columns: ["Loan", "Lender", "Account no.", "Borrower", "EMI", "Ends", "Outstanding"],
      rows: loans.map((holding) => {
        const emi = emiOf(holding);
        return [
          cell(holding.asset.name),
          cell(holding.asset.institution),
          cell(accountNumberOf(holding)),
          cell(who(holding.asset.member_id)),
          emi > 0 ? money(emi) : cell(null),
          cell(holding.maturity ? formatDate(holding.maturity) : null),
          money(holding.value),
        ];
      }),
      totalLabel: "Outstanding",
      totalColumn: "Outstanding",
      total: sumOfValues(loans),
    },
  ];
  return [market, ...manualGroups.filter((group) => group.rows.length > 0)];
}

/** The last column and the Cover and EMI columns hold figures. */
export function isNumericColumn(columns: string[], index: number): boolean {
  return index === columns.length - 1 || columns[index] === "Cover" || columns[index] === "EMI";
}

export function isMonospaceColumn(head: string): boolean {
  return head.endsWith("no.") || head === "Folio / ticker";
}

// ---- "Papers in the vault" ---------------------------------------------------

export function paperRows(documents: DocumentRow[], members: Member[]): SheetCell[][] {
  return documents.map((row) => [
    cell(row.title),
    cell(row.category),
    cell(memberName(members, row.member_id)),
    cell(row.expiry_date ? formatDate(row.expiry_date) : null),
  ]);
}

// ---- the on-screen map of accounts --------------------------------------------

export type MapItem = { key: string; name: string; detail: string; amount: number };
export type MapGroup = { title: string; items: MapItem[] };

const MAP_CATEGORIES: { category: AssetCategory; title: string }[] = [
  { category: "fixed", title: "Deposits & savings" },
  { category: "property", title: "Property & gold" },
  { category: "insurance", title: "Insurance" },
  { category: "loan", title: "Loans" },
];

export function accountMap(portfolio: Pick<Portfolio, "positions" | "manual">, members: Member[]): MapGroup[] {
  const who = (memberId: number | null) => memberName(members, memberId);
  const investments: MapGroup = {
    title: "Investments",
    items: openPositions(portfolio).map((position) => ({
      key: `position:${position.key}`,
      name: holdingName(position),
      detail: who(position.memberId) + (position.folio ? ` · Folio ${position.folio}` : ""),
      amount: position.value,
    })),
  };
  const manual = MAP_CATEGORIES.map(({ category, title }) => ({
    title,
    items: portfolio.manual
      .filter((holding) => categoryOf(holding) === category)
      .map((holding) => ({
        key: `asset:${holding.asset.id}`,
        name: holding.asset.name,
        detail: [holding.asset.institution?.trim(), who(holding.asset.member_id), holding.asset.nominee?.trim() ? `nominee ${holding.asset.nominee.trim()}` : null]
          .filter(Boolean)
          .join(" · "),
        amount: category === "insurance" ? coverOf(holding) : holding.value,
      })),
  }));
  return [investments, ...manual].filter((group) => group.items.length > 0);
}

export function familyNameOr(setting: string | null | undefined): string {
  return setting?.trim() ? setting.trim() : "Our family";
}
