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
  incomeByMonth,
  type IncomeRecord,
  lotInputFromRow,
  slabRateEstimate,
  type TaxClass,
  taxClassOf,
  type TaxedInstrument,
  type TransactionRow,
  type UnrealisedGainRow,
  unrealisedGains,
} from "../../finance";
import { addMonths, formatPct } from "../../format";

export type GainsInstrument = TaxedInstrument & { id: number; currency: string; fmv_2018: number | null };

export type PositionGains = {
  /** "<instrument id>:<member id>". */
  key: string;
  instrument: GainsInstrument;
  memberId: number;
  cls: TaxClass;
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
  const rate = (date: string) => (instrument.currency === "INR" ? 1 : fxAt(instrument.currency, date));
  const lots = fifoLots(rows.map((row) => ({ ...lotInputFromRow(row), amount: (row.amount_minor / 100) * rate(row.date) })));
  const price = holding.units > heldEpsilon ? holding.value / holding.units : 0;
  const fmv = instrument.fmv_2018 != null && instrument.fmv_2018 > 0 ? instrument.fmv_2018 * rate(fmvDate) : null;
  return {
    key: `${instrument.id}:${memberId}`,
    instrument,
    memberId,
    cls,
    open: price > 0 ? unrealisedGains(cls, lots.open, price, asOf, fmv) : null,
    realised: gainsOfSales(cls, lots.sales, fmv),
    shortUnits: lots.shortUnits,
  };
}

export type MemberSlab = { rate: number; assumed: boolean; basis: "set" | "income" | "default" };

const defaultSlab = 0.3;

export function memberSlab(taxSlab: number | null | undefined, yearlyIncome: number): MemberSlab {
  if (taxSlab != null) return { rate: taxSlab, assumed: false, basis: "set" };
  if (yearlyIncome > 0) return { rate: slabRateEstimate(yearlyIncome), assumed: true, basis: "income" };
  return { rate: defaultSlab, assumed: true, basis: "default" };
}

/** A member's income over the twelve months of the financial year. */
export function yearlyIncome(records: IncomeRecord[], memberId: number, fy: number): number {
  const first = fyStartDate(fy).slice(0, 7);
  const months = Array.from({ length: 12 }, (_, i) => addMonths(`${first}-01`, i).slice(0, 7));
  const byMonth = incomeByMonth(
    records.filter((record) => record.memberId === memberId),
    months,
    fyEndDate(fy),
  );
  return months.reduce((total, month) => total + (byMonth[month]?.total ?? 0), 0);
}

export type KeyedGainRow = GainRow & { key: string };

export function memberGainsForFy(positions: PositionGains[], memberId: number, fy: number, slabRate: number) {
  const rows: KeyedGainRow[] = positions
    .filter((position) => position.memberId === memberId)
    .flatMap((position) => position.realised.filter((row) => row.fy === fy).map((row) => ({ ...row, key: position.key })));
  return { rows, year: capitalGainsTax(rows, fy, slabRate) };
}

/** What selling the open lots today adds to the member's tax for the year; never below 0. */
export function taxIfSoldToday(yearRows: GainRow[], open: UnrealisedGainRow[], asOf: string, slabRate: number): number {
  const fy = fyOf(asOf);
  const withSale = capitalGainsTax([...yearRows, ...open.map((lot) => ({ ...lot, fy }))], fy, slabRate).total;
  return Math.max(0, withSale - capitalGainsTax(yearRows, fy, slabRate).total);
}

/** A yield on cost: two decimals below 10 %, one from 10 %. */
export function yieldText(fraction: number): string {
  return formatPct(fraction, fraction < 0.1 ? 2 : 1);
}
