// The next months of money in and out: income, SIPs, dues, deposit interest
// and maturities, by month.
import {
  assetTypeOf,
  fdMaturityValue,
  fdNetPayouts,
  fdTerms,
  incomeAmountOn,
  incomeDates,
  incomeForMonth,
  type IncomeRecord,
  sipAmountOn,
  sipDates,
  type ValuationContext,
  withPostOfficeDefaults,
} from "../../finance";
import { addDays, addMonths, validIsoOrNull } from "../../format";
import { monthShift } from "./trackCash";
import type { ForecastAsset, ForecastItem, ForecastMonth, MoneySip } from "./moneyTypes";

// No holding has more dues in a year than a weekly one; the cap only stops a faulty schedule.
const maxDues = 400;
const noMaturityValue = new Set(["loan", "apy", "annuity", "sgb", "life"]);
const depositTypes = new Set(["fd", "small_saving"]);

const monthEndOf = (month: string) => addDays(addMonths(`${month}-01`, 1), -1);

function incomeItems(record: IncomeRecord, from: string, month: string): ForecastItem | null {
  const end = monthEndOf(month);
  const amount =
    month === from.slice(0, 7)
      ? incomeDates(record, end)
          .filter((date) => date >= from && date.startsWith(`${month}-`))
          .reduce((total, date) => total + incomeAmountOn(record, date), 0)
      : incomeForMonth(record, month, end);
  return amount > 0 ? { date: `${month}-01`, label: record.name, amount, kind: "income" } : null;
}

function dueItems(asset: ForecastAsset, from: string, end: string): ForecastItem[] {
  const nextDue = assetTypeOf(asset.type)?.nextDue;
  if (!nextDue) return [];
  const items: ForecastItem[] = [];
  let date = from;
  for (let n = 0; n < maxDues; n++) {
    const due = nextDue(asset.data, date);
    if (!due || due.date > end) break;
    const comingIn = due.label === "Pension";
    items.push({
      date: due.date,
      label: `${due.label} · ${asset.name}`,
      amount: comingIn ? due.amount : -due.amount,
      kind: comingIn ? "in" : "due",
    });
    date = addDays(due.date, 1);
  }
  return items;
}

function depositItems(asset: ForecastAsset, from: string, end: string): ForecastItem[] {
  const data = asset.type === "small_saving" ? withPostOfficeDefaults(asset.data) : asset.data;
  const start = validIsoOrNull(String(data.start ?? ""));
  if (!start || start > from) return [];
  const term = fdTerms(data, from).at(-1);
  if (!term) return [];
  const items: ForecastItem[] = fdNetPayouts(data, term, end)
    .filter((payout) => payout.date >= from)
    .map((payout) => ({ date: payout.date, label: `Interest · ${asset.name}`, amount: payout.amount, kind: "in" }));
  if (term.maturity >= from && term.maturity <= end) {
    items.push({ date: term.maturity, label: `Matures · ${asset.name}`, amount: fdMaturityValue(data, term), kind: "in" });
  }
  return items;
}

function maturityItems(asset: ForecastAsset, from: string, end: string): ForecastItem[] {
  const type = assetTypeOf(asset.type);
  if (!type?.maturity || asset.liability || noMaturityValue.has(asset.type)) return [];
  const maturity = type.maturity(asset.data);
  if (!maturity || maturity < from || maturity > end) return [];
  const context: ValuationContext = { asOf: maturity, goldPerGram: null, fx: () => 1, rates: {} };
  const { value } = type.value(asset.data, context);
  // A term policy "matures" when its cover ends, with nothing paid.
  return value > 0 ? [{ date: maturity, label: `Matures · ${asset.name}`, amount: value, kind: "in" }] : [];
}

const byDateThenAmount = (x: ForecastItem, y: ForecastItem) =>
  x.date < y.date ? -1 : x.date > y.date ? 1 : x.amount - y.amount;

/** From `from` over `months` months (the first being `from`'s month); the span ends the day before `from` plus `months` months. */
export function upcomingMoney(
  assets: readonly ForecastAsset[],
  from: string,
  months = 12,
  incomes: readonly IncomeRecord[] = [],
  sips: readonly MoneySip[] = [],
): ForecastMonth[] {
  const end = addDays(addMonths(from, months), -1);
  const keys = Array.from({ length: months }, (_, i) => monthShift(from.slice(0, 7), i));
  const items: ForecastItem[] = [];
  for (const record of incomes) {
    for (const key of keys) {
      const item = incomeItems(record, from, key);
      if (item) items.push(item);
    }
  }
  for (const sip of sips) {
    if (sip.plan.status !== "active") continue;
    for (const date of sipDates(sip.plan, from, end)) {
      items.push({ date, label: `SIP · ${sip.label}`, amount: -sipAmountOn(sip.plan, date), kind: "sip" });
    }
  }
  for (const asset of assets) {
    items.push(...dueItems(asset, from, end));
    if (depositTypes.has(asset.type)) items.push(...depositItems(asset, from, end));
    else items.push(...maturityItems(asset, from, end));
  }

  const byMonth = new Map<string, ForecastItem[]>(keys.map((key) => [key, []]));
  for (const item of items) byMonth.get(item.date.slice(0, 7))?.push(item);
  return keys.map((key) => {
    const monthItems = (byMonth.get(key) ?? []).sort(byDateThenAmount);
    const sumOf = (kind: ForecastItem["kind"]) =>
      monthItems.filter((item) => item.kind === kind).reduce((total, item) => total + item.amount, 0);
    const income = sumOf("income");
    const otherIn = sumOf("in");
    const dues = 0 - sumOf("due");
    const sipTotal = 0 - sumOf("sip");
    return { key, inflow: income + otherIn, outflow: dues + sipTotal, income, otherIn, dues, sips: sipTotal, items: monthItems };
  });
}
