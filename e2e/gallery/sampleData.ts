// Made-up household figures for the charts gallery: deterministic, so the
// screenshots change only when the drawing does.
import type {
  CashFlowMonth,
  GrowthYearRow,
  HoldingPoint,
  LoanBalancePoint,
  LoanYearRow,
  SavedEarnedRow,
  WhatIfPath,
} from "../../web/charts";
import type { Track } from "../../web/finance";
import { addMonths } from "../../web/format";

export const asOf = "2026-11-30";

const monthsFrom = (start: string, count: number) => Array.from({ length: count }, (_, i) => addMonths(start, i));

function years(from: string, to: string): number {
  return (Date.parse(to) - Date.parse(from)) / (365 * 86_400_000);
}

/** Monthly instalments growing at a steady rate, with a dip in one spring. */
function sipTrack(label: string, bucket: Track["bucket"], start: string, monthly: number, rate: number, count: number): Track {
  const money = monthsFrom(start, count).map((date) => ({ date, amount: monthly }));
  return {
    key: label,
    label,
    bucket,
    memberId: null,
    estimated: false,
    liability: false,
    money,
    value: (date) => {
      const dip = date >= "2025-03-01" && date < "2025-07-01" ? 0.9 : 1;
      return dip * money.filter((entry) => entry.date <= date).reduce((sum, entry) => sum + entry.amount * (1 + rate) ** years(entry.date, date), 0);
    },
  };
}

function loanTrack(label: string, disbursed: string, amount: number, months: number): Track {
  return {
    key: label,
    label,
    bucket: "other",
    memberId: null,
    estimated: false,
    liability: true,
    money: [{ date: disbursed, amount }],
    value: (date) => (date < disbursed ? 0 : Math.max(0, amount * (1 - years(disbursed, date) / (months / 12)))),
  };
}

function propertyTrack(label: string, bought: string, price: number, rate: number): Track {
  return {
    key: label,
    label,
    bucket: "real_estate",
    memberId: null,
    estimated: true,
    liability: false,
    money: [{ date: bought, amount: price }],
    value: (date) => (date < bought ? 0 : price * (1 + rate) ** years(bought, date)),
  };
}

export const assetTracks: Track[] = [
  sipTrack("Flexi cap fund", "mf_equity", "2020-04-05", 25_000, 0.13, 80),
  sipTrack("PPF", "retirement", "2019-04-10", 12_500, 0.071, 92),
  propertyTrack("Flat in Pune", "2023-08-20", 5_200_000, 0.06),
];

export const loanTracks: Track[] = [loanTrack("Home loan", "2023-08-20", 3_500_000, 240), loanTrack("Car loan", "2025-01-10", 60_000, 60)];

export const growthRows: GrowthYearRow[] = [
  { label: "FY 2021-22", netIn: 450_000, growth: 61_000, start: 600_000, end: 1_111_000, ret: 0.087 },
  { label: "FY 2022-23", netIn: 450_000, growth: -38_000, start: 1_111_000, end: 1_523_000, ret: -0.028 },
  { label: "FY 2023-24", netIn: 450_000, growth: 212_000, start: 1_523_000, end: 2_185_000, ret: 0.121 },
  { label: "FY 2024-25", netIn: -120_000, growth: 174_000, start: 2_185_000, end: 2_239_000, ret: 0.078 },
  { label: "FY 2025-26", netIn: 300_000, growth: 96_000, start: 2_239_000, end: 2_635_000, ret: null, partial: true },
];

export const savedRows: SavedEarnedRow[] = [
  { label: "FY 2021-22", saved: 620_000, growth: 140_000, nwStart: 3_100_000, nwEnd: 3_860_000, borrowed: 0, repaid: 90_000 },
  { label: "FY 2022-23", saved: 540_000, growth: -210_000, nwStart: 3_860_000, nwEnd: 4_190_000, borrowed: 0, repaid: 90_000 },
  { label: "FY 2023-24", saved: -900_000, growth: 480_000, nwStart: 4_190_000, nwEnd: 3_770_000, borrowed: 3_500_000, repaid: 120_000 },
  { label: "FY 2024-25", saved: 710_000, growth: 390_000, nwStart: 3_770_000, nwEnd: 4_870_000, borrowed: 60_000, repaid: 260_000 },
  { label: "FY 2025-26", saved: 380_000, growth: 150_000, nwStart: 4_870_000, nwEnd: 5_400_000, borrowed: 0, repaid: 170_000, partial: true },
];

export const cashFlowMonths: CashFlowMonth[] = monthsFrom("2025-12-01", 12).map((first, i) => ({
  key: first.slice(0, 7),
  income: 185_000 + (i === 3 ? 240_000 : 0),
  otherIn: i % 4 === 1 ? 42_000 : 0,
  dues: 38_500 + (i === 6 ? 31_000 : 0),
  sips: 25_000,
  items: [
    { label: "Salary, Asha", amount: 125_000 },
    { label: "Salary, Ravi", amount: 60_000 },
    { label: "Home loan EMI", amount: -38_500 },
    { label: "Flexi cap SIP", amount: -25_000 },
    ...(i === 3 ? [{ label: "Annual bonus", amount: 240_000 }] : []),
    ...(i === 6 ? [{ label: "Health insurance", amount: -31_000 }] : []),
  ],
}));

export const whatIfPaths: WhatIfPath[] = [
  { label: "What you did", points: monthsFrom("2022-01-31", 48).map((date, i) => ({ date, value: 500_000 + i * 21_000 + Math.sin(i / 3) * 40_000 })) },
  { label: "All in an index fund", points: monthsFrom("2022-01-31", 48).map((date, i) => ({ date, value: 500_000 + i * 24_500 })) },
  { label: "All in a deposit", points: monthsFrom("2022-01-31", 48).map((date, i) => ({ date, value: 500_000 + i * 15_800 })) },
];

export const holdingPoints: HoldingPoint[] = monthsFrom("2023-01-31", 36).map((date, i) => {
  const invested = 100_000 + Math.min(i, 24) * 10_000 - (i >= 30 ? 60_000 : 0);
  return {
    date,
    invested,
    value: invested * (1 + i * 0.009) + Math.cos(i / 2) * 6_000,
    p1: invested * (1 + i * 0.011),
    p2: invested * (1 + i * 0.006),
    trade: i === 30 ? "out" : i % 6 === 0 ? "in" : null,
  };
});

export const loanPoints: LoanBalancePoint[] = monthsFrom("2023-09-30", 60).map((date, i) => ({
  date,
  plan: 3_500_000 * (1 - i / 240),
  actual: 3_500_000 * (1 - i / 240) - (i >= 14 ? 300_000 : 0) - (i >= 30 ? 200_000 : 0),
}));

export const loanYears: LoanYearRow[] = [
  { label: "FY 2023-24", interest: 205_000, principal: 58_000, prepaid: 0, balance: 3_442_000 },
  { label: "FY 2024-25", interest: 301_000, principal: 95_000, prepaid: 300_000, balance: 3_047_000 },
  { label: "FY 2025-26", interest: 262_000, principal: 118_000, prepaid: 200_000, balance: 2_729_000 },
  { label: "FY 2026-27", interest: 238_000, principal: 142_000, prepaid: 0, balance: 2_587_000, future: true },
  { label: "FY 2027-28", interest: 224_000, principal: 156_000, prepaid: 0, balance: 2_431_000, future: true },
];

export const allocation = [
  { key: "mf_equity", label: "Equity funds", value: 2_450_000 },
  { key: "real_estate", label: "Property", value: 6_800_000 },
  { key: "stocks", label: "Stocks", value: 1_310_000 },
  { key: "retirement", label: "Retirement", value: 1_920_000 },
  { key: "fixed", label: "Fixed income", value: 880_000 },
  { key: "gold", label: "Gold", value: 410_000 },
  { key: "cash", label: "Cash", value: 95_000 },
];
