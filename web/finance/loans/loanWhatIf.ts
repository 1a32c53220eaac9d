// What a prepayment or a switch of rate would change.
import { finiteOrZero, roughMonths, type StoredData, sumOf } from "../maths";
import { loanSchedule } from "./loanSchedule";
import type { ScheduleRow } from "./scheduleRow";

export type ScheduleComparison = {
  /** Interest after the date: the loan as it is less the other schedule. */
  interestSaved: number;
  monthsCut: number;
  /** The other schedule's EMI, and its change from the loan's. */
  emi: number;
  emiChange: number;
  endDate: string | null;
};

export type RateSwitchComparison = ScheduleComparison & { cost: number; breakEvenMonths: number | null; net: number };

/** The EMI a schedule settles at after a date: its second instalment after it (the first may be part-changed). */
function settledEmi(rowsAfter: readonly ScheduleRow[]): number {
  const emis = rowsAfter.filter((row) => row.kind === "emi");
  return (emis[1] ?? emis[0])?.emi ?? 0;
}

export function compareWithSchedule(data: StoredData, date: string, other: readonly ScheduleRow[]): ScheduleComparison {
  const own = loanSchedule(data);
  const ownAfter = own.filter((row) => row.date > date);
  const otherAfter = other.filter((row) => row.date > date);
  const ownEnd = own.at(-1)?.date;
  const otherEnd = other.at(-1)?.date;
  const emi = settledEmi(otherAfter);
  return {
    interestSaved: sumOf(ownAfter, (r) => r.interest) - sumOf(otherAfter, (r) => r.interest),
    monthsCut: ownEnd && otherEnd ? roughMonths(otherEnd, ownEnd) : 0,
    emi,
    emiChange: emi - settledEmi(ownAfter),
    endDate: otherEnd ?? null,
  };
}

/** A lump sum on the date (effect `tenure` unless told) and/or a sum paid with every EMI from the date on. */
export function simulatePrepayment(
  data: StoredData,
  date: string,
  { lump, effect, monthly }: { lump?: number; effect?: "tenure" | "emi"; monthly?: number },
): ScheduleComparison {
  const lumpSum = finiteOrZero(lump);
  const perMonth = finiteOrZero(monthly);
  const other = loanSchedule(data, {
    extraPrepayments: lumpSum > 0 ? [{ date, amount: lumpSum, effect: effect ?? "tenure" }] : [],
    monthlyExtra: perMonth > 0 ? { from: date, amount: perMonth } : undefined,
  });
  return compareWithSchedule(data, date, other);
}

/**
 * Switching to another rate (percent) from the date, keeping the EMI
 * (`keep` = emi: the tenure moves) or the tenure (the EMI moves), for a cost.
 * It breaks even at the first instalment after the date by which the
 * interest saved instalment by instalment has paid the cost back.
 */
export function simulateRateSwitch(
  data: StoredData,
  date: string,
  { rate, keep, cost }: { rate: number; keep?: "tenure" | "emi"; cost?: unknown },
): RateSwitchComparison {
  const other = loanSchedule(data, { extraRateChanges: [{ from: date, rate, effect: keep === "tenure" ? "emi" : "tenure" }] });
  const comparison = compareWithSchedule(data, date, other);
  const price = finiteOrZero(cost);
  let breakEvenMonths: number | null = null;
  if (comparison.interestSaved > 0) {
    if (price <= 0) breakEvenMonths = 0;
    else {
      const ownEmis = loanSchedule(data).filter((row) => row.kind === "emi" && row.date > date);
      const otherEmis = other.filter((row) => row.kind === "emi" && row.date > date);
      let saved = 0;
      for (let i = 0; i < ownEmis.length; i++) {
        saved += ownEmis[i].interest - (otherEmis[i]?.interest ?? 0);
        if (saved >= price) {
          breakEvenMonths = i + 1;
          break;
        }
      }
    }
  }
  return { ...comparison, cost: price, breakEvenMonths, net: comparison.interestSaved - price };
}
