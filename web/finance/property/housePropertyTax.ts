// Income from house property for one financial year, under the old or the
// new regime: let-out rent after municipal tax and the standard deduction,
// home-loan interest (with the pre-construction share), and how much of a
// loss is set off now and carried forward.
import { addDays } from "../../format";
import { loanKindOf } from "../loans";
import { fyEndDate, fyOf, fyStartDate, type StoredData, sumOf } from "../maths";
import { amountOf, expandPropertyEntries } from "./propertyEntries";
import { loanPaymentsWithin, loanStartDate } from "./propertyLoans";
import type { PropertyInput } from "./propertyTypes";
import { rentReceipts } from "./rentReceipts";

export type TaxRegime = "old" | "new";

export type HousePropertyTax = {
  fy: number;
  regime: TaxRegime;
  use: string;
  rent: number;
  municipalTax: number;
  standardDeduction: number;
  interest: number;
  preConstruction: number;
  interestAllowed: number;
  income: number;
  setOff: number;
  carryForward: number;
  principal80c: number;
  stampDuty80c: number;
  /** Why the property is not taxed as house property this year, or null. */
  notApplicable: string | null;
};

/** The old regime's cap on a self-occupied home's interest, and on a loss set off in the year. */
export const housePropertyInterestCap = 200_000;
export const housePropertyLossSetOffCap = 200_000;
export const letOutStandardDeduction = 0.3;
/** Interest paid before completion is claimed in five equal parts from the year of completion. */
const preConstructionParts = 5;

export const plotNotApplicable =
  "A plot isn't taxed as house property, and its loan interest waits until a house is built on it.";
export const underConstructionNotApplicable =
  "Still being built: interest paid now is claimed in five parts once it's complete. Principal isn't allowed under 80C until then.";

export function housePropertyTax(input: PropertyInput, fy: number, regime: TaxRegime): HousePropertyTax {
  const start = fyStartDate(fy);
  const end = fyEndDate(fy);
  const old = regime === "old";
  const use = input.use || "self_occupied";
  const items = expandPropertyEntries(input.entries, end).filter((item) => item.date >= start);
  const homeLoans = input.loans.filter((loan) => loanKindOf(loan).tax === "home");
  const completed = !input.completedOn || input.completedOn <= end;
  const plot = /plot|land/i.test(input.kind);

  const record: HousePropertyTax = {
    fy,
    regime,
    use,
    rent: 0,
    municipalTax: 0,
    standardDeduction: 0,
    interest: 0,
    preConstruction: 0,
    interestAllowed: 0,
    income: 0,
    setOff: 0,
    carryForward: 0,
    principal80c: 0,
    stampDuty80c: old && !plot ? sumOf(items.filter((item) => item.kind === "stamp_registration"), amountOf) * input.share : 0,
    notApplicable: null,
  };
  if (plot && use !== "let_out") return { ...record, stampDuty80c: 0, notApplicable: plotNotApplicable };
  if (use === "under_construction" || !completed) return { ...record, notApplicable: underConstructionNotApplicable };

  const payments = homeLoans.flatMap((loan) => loanPaymentsWithin(loan, start, end));
  record.interest = payments.reduce((sum, row) => sum + row.interest, 0);
  record.preConstruction = preConstructionShare(input.completedOn, homeLoans, fy);
  record.principal80c = old ? payments.reduce((sum, row) => sum + row.principal, 0) : 0;

  if (use === "let_out") {
    record.rent = sumOf(rentReceipts(input.rents, end).filter((receipt) => receipt.date >= start), amountOf);
    record.municipalTax = sumOf(items.filter((item) => item.kind === "property_tax"), amountOf) * input.share;
    const annualValue = Math.max(0, record.rent - record.municipalTax);
    record.standardDeduction = annualValue * letOutStandardDeduction;
    record.interestAllowed = record.interest + record.preConstruction;
    record.income = annualValue - record.standardDeduction - record.interestAllowed;
    const loss = Math.max(0, -record.income);
    record.setOff = old ? Math.min(loss, housePropertyLossSetOffCap) : 0;
    record.carryForward = old ? loss - record.setOff : 0;
  } else {
    const interest = record.interest + record.preConstruction;
    record.interestAllowed = old ? Math.min(interest, housePropertyInterestCap) : 0;
    record.income = -record.interestAllowed;
    record.setOff = Math.min(record.interestAllowed, housePropertyLossSetOffCap);
  }
  return record;
}

// A fifth of the interest paid before the year of completion, in that year and the four after it.
function preConstructionShare(completedOn: string | null, homeLoans: StoredData[], fy: number): number {
  if (!completedOn) return 0;
  const completedFy = fyOf(completedOn);
  if (fy < completedFy || fy > completedFy + preConstructionParts - 1) return 0;
  const before = addDays(fyStartDate(completedFy), -1);
  const interest = homeLoans
    .flatMap((loan) => loanPaymentsWithin(loan, loanStartDate(loan), before))
    .reduce((sum, row) => sum + row.interest, 0);
  return interest / preConstructionParts;
}
