// One holding's capital gains in rupees: its FIFO lots as if sold today and
// its sales, taxed in the holding's class; and the slab each member is taxed at.
import {
  capitalGainsTax,
  fifoLots,
  fyEndDate,
  fyOf,
  fyStartDate,
  type GainRow,
  gainsOfSales,
  incomeAfterStandardDeduction,
  incomeByMonth,
  type IncomeRecord,
  lotInputFromRow,
  slabRateEstimate,
  type TaxClass,
  taxClassOf,
  type TaxedInstrument,
  type TaxRelief,
  type TransactionRow,
  type UnrealisedGainRow,
  unrealisedGains,
  type YearIncome,
} from "../../finance";
import { addMonths, formatPct } from "../../format";
import { reliefAdded } from "./gainsText";

export type GainsInstrument = TaxedInstrument & { id: number; currency: string; fmv_2018: number | null };

export type PositionGains = {
  /** "<instrument id>:<member id>". */
  key: string;
  instrument: GainsInstrument;
  memberId: number;
  cls: TaxClass;
  /** Listed on an Indian exchange: a share or an ETF. */
  listed: boolean;
  /** Null when there is no price today to sell at. */
  open: UnrealisedGainRow[] | null;
  realised: GainRow[];
  shortUnits: number;
};

/** Rupees per unit of a currency on a date; 0 when unknown. */
export type FxAt = (currency: string, date: string) => number;

const heldEpsilon = 1e-9;
const fmvDate = "2018-01-31";

export function positionGains(
  instrument: GainsInstrument,
  memberId: number,
  rows: TransactionRow[],
  holding: { value: number; units: number },
  asOf: string,
  fxAt: FxAt,
): PositionGains {
  const cls = taxClassOf(instrument);
  const listed = instrument.kind === "stock" || instrument.kind === "etf";
  const rate = (date: string) => (instrument.currency === "INR" ? 1 : fxAt(instrument.currency, date));
  const lots = fifoLots(rows.map((row) => ({ ...lotInputFromRow(row), amount: (row.amount_minor / 100) * rate(row.date) })));
  const price = holding.units > heldEpsilon ? holding.value / holding.units : 0;
  const fmv = instrument.fmv_2018 != null && instrument.fmv_2018 > 0 ? instrument.fmv_2018 * rate(fmvDate) : null;
  return {
    key: `${instrument.id}:${memberId}`,
    instrument,
    memberId,
    cls,
    listed,
    open: price > 0 ? unrealisedGains(cls, lots.open, price, asOf, fmv, listed) : null,
    realised: gainsOfSales(cls, lots.sales, fmv, listed),
    shortUnits: lots.shortUnits,
  };
}

export type MemberSlab = {
  rate: number;
  assumed: boolean;
  /** `none`: no income on record, so none is assumed. */
  basis: "set" | "income" | "none";
  /** What the year's tax is worked out from: the rate the member set, else the member's recorded income. */
  taxedOn: number | YearIncome;
};

export type RecordedIncome = { income: number; salary: number };

/**
 * The member's own slab when set; else the slab their recorded income (after
 * the standard deduction on salary) falls in, which is 0 with no income
 * recorded: a member with nothing on record is not taxed as a top earner.
 */
export function memberSlab(taxSlab: number | null | undefined, recorded: RecordedIncome, resident: boolean, fy: number): MemberSlab {
  if (taxSlab != null) return { rate: taxSlab, assumed: false, basis: "set", taxedOn: taxSlab };
  const rate = slabRateEstimate(incomeAfterStandardDeduction(recorded.income, recorded.salary, fy), fy);
  return { rate, assumed: true, basis: recorded.income > 0 ? "income" : "none", taxedOn: { ...recorded, resident } };
}

/** Kinds of income paid by an employer, which earn the standard deduction. */
const salaryKinds = new Set(["salary", "bonus"]);

/** A member's income over the twelve months of the financial year, and the salary in it. */
export function yearlyIncome(records: IncomeRecord[], memberId: number, fy: number): RecordedIncome {
  const first = fyStartDate(fy).slice(0, 7);
  const months = Array.from({ length: 12 }, (_, i) => addMonths(`${first}-01`, i).slice(0, 7));
  const byMonth = incomeByMonth(
    records.filter((record) => record.memberId === memberId),
    months,
    fyEndDate(fy),
  );
  const recorded: RecordedIncome = { income: 0, salary: 0 };
  for (const month of months) {
    for (const item of byMonth[month]?.items ?? []) {
      recorded.income += item.amount;
      if (salaryKinds.has(item.kind)) recorded.salary += item.amount;
    }
  }
  return recorded;
}

export type KeyedGainRow = GainRow & { key: string };

export function memberGainsForFy(positions: PositionGains[], memberId: number, fy: number, slab: number | YearIncome) {
  const rows: KeyedGainRow[] = positions
    .filter((position) => position.memberId === memberId)
    .flatMap((position) => position.realised.filter((row) => row.fy === fy).map((row) => ({ ...row, key: position.key })));
  return { rows, year: capitalGainsTax(rows, fy, slab) };
}

/** What selling the open lots today adds to the member's tax for the year (never below 0), and to what the reliefs took off it. */
export function taxIfSoldToday(yearRows: GainRow[], open: UnrealisedGainRow[], asOf: string, slab: number | YearIncome): { tax: number; relief: TaxRelief } {
  const fy = fyOf(asOf);
  const withSale = capitalGainsTax([...yearRows, ...open.map((lot) => ({ ...lot, fy }))], fy, slab);
  const without = capitalGainsTax(yearRows, fy, slab);
  return { tax: Math.max(0, withSale.total - without.total), relief: reliefAdded(withSale.relief, without.relief) };
}

/** A yield on cost: two decimals below 10 %, one from 10 %. */
export function yieldText(fraction: number): string {
  return formatPct(fraction, fraction < 0.1 ? 2 : 1);
}
