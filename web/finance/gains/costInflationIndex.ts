// The Cost Inflation Index notified for indexing the cost of long-term
// capital assets, by financial-year start year (base year 2001-02 = 100).
import { fyOf } from "../maths";

export const costInflationIndex: Record<number, number> = {
  2001: 100, 2002: 105, 2003: 109, 2004: 113, 2005: 117, 2006: 122, 2007: 129, 2008: 137, 2009: 148,
  2010: 167, 2011: 184, 2012: 200, 2013: 220, 2014: 240, 2015: 254, 2016: 264, 2017: 272, 2018: 280,
  2019: 289, 2020: 301, 2021: 317, 2022: 331, 2023: 348, 2024: 363, 2025: 376,
};

const firstYear = 2001;
const lastYear = 2025;

/** The index of a date's financial year; years outside the table take its nearest end. */
export function costInflationIndexOn(date: string): number {
  return costInflationIndex[Math.min(lastYear, Math.max(firstYear, fyOf(date)))];
}
