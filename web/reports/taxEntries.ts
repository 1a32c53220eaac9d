// The amounts typed on the tax page, kept in setting `tax_entries` as
// {"<member id>:<FY start>": {"<item key>": rupees}}.
import { type ElssPurchase, movesCostOnly } from "../finance";
import { isJsonObject, parseJsonObject, type JsonObject } from "../data";
import { parseAmount } from "../format";
import { amountRule } from "../ui/valueRules";
import type { SettingEntries } from "../data/settingEdit";

const entryKey = (memberId: number, fy: number) => `${memberId}:${fy}`;

/** The member's amounts for the year; an unreadable value counts as empty. */
export function entriesFor(text: string | null | undefined, memberId: number, fy: number): Record<string, number> {
  const stored = parseJsonObject(text)[entryKey(memberId, fy)];
  const entries: Record<string, number> = {};
  if (!isJsonObject(stored)) return entries;
  for (const [key, value] of Object.entries(stored)) {
    const amount = parseAmount(value as string | number | null);
    if (amount !== null) entries[key] = amount;
  }
  return entries;
}

/**
 * A typed deduction is money claimed: ₹0 or more (0 says "none this year" and
 * settles a missing item), at most the ledger's bound. Text that is not an
 * amount is refused, never saved.
 */
export const deductionRule = amountRule({ allowZero: true });

/** What leaving a field with an accepted text saves: "remove" for empty text, else the amount. */
export function entryChange(text: string): number | "remove" {
  return deductionRule.read(text) ?? "remove";
}

/** The setting's new text with one item set or removed; an emptied member-and-year object goes too. */
export function withEntry(text: string | null | undefined, memberId: number, fy: number, item: string, change: number | "remove"): string {
  const all: JsonObject = { ...parseJsonObject(text) };
  const key = entryKey(memberId, fy);
  const entries: JsonObject = isJsonObject(all[key]) ? { ...(all[key] as JsonObject) } : {};
  if (change === "remove") delete entries[item];
  else entries[item] = change;
  if (Object.keys(entries).length === 0) delete all[key];
  else all[key] = entries;
  return JSON.stringify(all);
}

/**
 * The setting's entries one amount each, under the member-and-year and the
 * item together, so that two windows saving different items of one member's
 * year both keep theirs. A member-and-year value that is not an object is
 * kept whole, as it was stored.
 */
export const taxEntrySetting: SettingEntries = {
  read(text) {
    const entries: JsonObject = {};
    for (const [key, items] of Object.entries(parseJsonObject(text))) {
      if (!isJsonObject(items)) entries[JSON.stringify([key])] = items;
      else for (const [item, amount] of Object.entries(items)) entries[JSON.stringify([key, item])] = amount;
    }
    return entries;
  },
  write(entries) {
    const all: JsonObject = {};
    for (const [entry, value] of Object.entries(entries)) {
      const [key, item] = JSON.parse(entry) as [string, string?];
      if (item === undefined) all[key] = value;
      else {
        const group = all[key];
        all[key] = { ...(isJsonObject(group) ? group : {}), [item]: value };
      }
    }
    return JSON.stringify(all);
  },
};

const elssName = /elss|tax saver|taxsaver/i;

type ElssTxn = { member_id: number; instrument_id: number; date: string; type?: string; units: number; amount_minor: number };
type ElssFund = { id: number; name: string; mf_category: string | null };

/**
 * The member's purchases of tax-saving funds, each named up to its first
 * " - ". Units carried in by a merger or a transmission carry an old cost:
 * no money went in this year.
 */
export function elssPurchases(txns: readonly ElssTxn[], funds: readonly ElssFund[], memberId: number): ElssPurchase[] {
  const elss = new Map(funds.filter((fund) => elssName.test(fund.mf_category ?? "") || elssName.test(fund.name)).map((fund) => [fund.id, fund]));
  return txns.flatMap((txn) => {
    const fund = elss.get(txn.instrument_id);
    if (!fund || txn.member_id !== memberId || !(txn.amount_minor > 0) || !(txn.units > 0) || movesCostOnly(txn.type)) return [];
    const cut = fund.name.indexOf(" - ");
    return [{ date: txn.date, amount: txn.amount_minor / 100, name: cut < 0 ? fund.name : fund.name.slice(0, cut) }];
  });
}

/** House-property losses set off against other income in a year: at most ₹2 lakh across all properties. */
export const HOUSE_SET_OFF_CAP = 200_000;
export const houseSetOff = (loss: number) => Math.min(loss, HOUSE_SET_OFF_CAP);
