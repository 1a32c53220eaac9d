// One member's tax year as the ledger sees it: deductions it can fill in
// (investments and premiums, health cover, NPS), the interest each bank or
// post office pays and whether it will deduct tax, and each home's
// house-property figures. What the user types on the tax page overrides the
// ledger's amounts.
import { formatMoney, fyLabel } from "../../format";
import { fdTerms } from "../deposits";
import { loanKindOf, loanSchedule } from "../loans";
import { fyEndDate, fyStartDate, npsFyContributions, type StoredData, storedDate, storedText, toNumber } from "../maths";
import { type HousePropertyTax, housePropertyTax, type PropertyInput } from "../property";
import { interestIncomeInFy } from "./interestIncome";
import { premiumsInFy } from "./premiums";
import { isSeniorInFy, taxLimits, tdsThresholdFor } from "./taxLimits";
import { newActFromFy, type TaxSectionLabels, taxSectionLabels } from "./taxSectionLabels";

export type TaxHolding = { id: number; type: string; name: string; institution: string | null; data: StoredData };
export type ElssPurchase = { date: string; amount: number; name: string };
export type TaxProperty = { id: number; name: string; input: PropertyInput };

export type TaxPlannerInputs = {
  fy: number;
  holdings: readonly TaxHolding[];
  /** Item key → the amount the user typed. */
  entered: Readonly<Record<string, number>>;
  dob: string | null;
  asOf: string;
  elss: readonly ElssPurchase[];
  properties: readonly TaxProperty[];
};

export type TaxItemSource = "entered" | "auto" | "missing";
export type TaxPlannerItem = { key: string; label: string; detail: string; amount: number | null; source: TaxItemSource };

export type TaxSection = { key: "c80" | "d80" | "nps"; title: string; limit: number; used: number; items: TaxPlannerItem[] };

export type InterestPool = {
  institution: string;
  amount: number;
  exempt: number;
  nro: number;
  /** Paid without TDS: Sovereign Gold Bond coupons. */
  noTds: number;
  tdsLikely: boolean;
};

export type TaxPlan = {
  fy: number;
  fyLabel: string;
  newAct: boolean;
  senior: boolean;
  labels: TaxSectionLabels;
  sections: TaxSection[];
  interest: InterestPool[];
  interestTotal: number;
  tdsThreshold: number;
  house: { id: number; name: string; tax: HousePropertyTax }[];
};

/** The user's amount wins, even 0; else the ledger's; else the item is missing. */
export function taxPlannerItem(
  key: string,
  label: string,
  detail: string,
  auto: number | null,
  entered: Readonly<Record<string, number>>,
): TaxPlannerItem {
  if (Object.hasOwn(entered, key)) return { key, label, detail, amount: entered[key], source: "entered" };
  if (auto !== null) return { key, label, detail, amount: auto, source: "auto" };
  return { key, label, detail, amount: null, source: "missing" };
}

const sumOfItems = (items: TaxPlannerItem[]) => items.reduce((sum, item) => sum + (item.amount ?? 0), 0);

export function taxPlanner(inputs: TaxPlannerInputs): TaxPlan {
  const { fy, holdings, entered, asOf } = inputs;
  const senior = isSeniorInFy(inputs.dob, fy);
  const inYear = (date: string) => date !== "" && date >= fyStartDate(fy) && date <= fyEndDate(fy);
  const ofType = (...types: string[]) => types.flatMap((type) => holdings.filter((holding) => holding.type === type));
  const item = (key: string, label: string, detail: string, auto: number | null) => taxPlannerItem(key, label, detail, auto, entered);
  const houseTax = new Map(inputs.properties.map((property) => [property.id, housePropertyTax(property.input, fy, "old")]));

  const c80: TaxPlannerItem[] = [];
  for (const holding of ofType("ppf", "ssy", "epf")) {
    const detail = holding.type === "epf" ? "Enter your share of EPF made in the year" : "Enter deposits made in the year";
    c80.push(item(`c80:${holding.id}`, holding.name, detail, null));
  }
  for (const holding of ofType("fd")) {
    if (holding.data.tax_saver !== "yes") continue;
    const first = fdTerms(holding.data, asOf)[0];
    if (first && inYear(first.start)) c80.push(item(`c80:${holding.id}`, holding.name, "Tax-saver FD opened this year", first.principal));
  }
  const smallSavingDetail: Record<string, string> = { NSC: "NSC bought this year", SCSS: "SCSS deposit this year" };
  for (const scheme of ["NSC", "SCSS"]) {
    for (const holding of ofType("small_saving")) {
      if (holding.data.scheme !== scheme || !inYear(storedDate(holding.data.start))) continue;
      c80.push(item(`c80:${holding.id}`, holding.name, smallSavingDetail[scheme], toNumber(holding.data.principal)));
    }
  }
  for (const holding of ofType("term", "life")) {
    const premiums = premiumsInFy(holding.data, fy);
    if (premiums > 0) c80.push(item(`c80:${holding.id}`, holding.name, "Premiums due this year", premiums));
  }
  const elss = inputs.elss.filter((purchase) => inYear(purchase.date));
  if (elss.length > 0) {
    const names = [...new Set(elss.map((purchase) => purchase.name))];
    const detail = names.slice(0, 2).join(", ") + (names.length > 2 ? ` +${names.length - 2}` : "");
    c80.push(item("c80:elss", "ELSS mutual funds", detail, elss.reduce((sum, purchase) => sum + purchase.amount, 0)));
  }
  for (const property of inputs.properties) {
    const stampDuty = houseTax.get(property.id)!.stampDuty80c;
    if (stampDuty > 0) {
      c80.push(item(`c80:stamp:${property.id}`, `Stamp duty & registration · ${property.name}`, "Paid this year on a home", stampDuty));
    }
  }
  for (const loan of ofType("loan")) {
    if (loanKindOf(loan.data).key !== "home" || !storedDate(loan.data.start)) continue;
    const linked = houseTax.get(toNumber(loan.data.property_id));
    if (linked?.notApplicable) continue;
    const principal = loanSchedule(loan.data)
      .filter((row) => inYear(row.date))
      .reduce((sum, row) => sum + row.principal, 0);
    if (principal > 0) c80.push(item(`c80:${loan.id}`, loan.name, "Principal repaid this year", principal));
  }
  c80.push(item("c80:other", "Other (tuition fees, ULIP, …)", "", 0));

  const d80: TaxPlannerItem[] = ofType("health").map((holding) => {
    const premium = toNumber(holding.data.premium);
    const covered = storedText(holding.data.covered).trim();
    return item(`d80:${holding.id}`, holding.name, covered ? `Covers ${covered}` : "", premium === 0 ? null : premium);
  });
  d80.push(item("d80:parents", "Parents' policy / check-ups", "Separate ₹25,000 limit (₹50,000 if a parent is 60+), not counted here", 0));

  const nps: TaxPlannerItem[] = ofType("nps")
    .filter((holding) => (storedText(holding.data.tier) || "I") === "I")
    .map((holding) => {
      const year = npsFyContributions(holding.data, fy, asOf);
      if (!year.covered && !year.any) {
        return item(`nps:${holding.id}`, holding.name, "Enter your own Tier I contributions, or import the year's NPS statement", null);
      }
      let detail = "Your own contributions";
      if (!year.covered) detail += " in the statements imported so far";
      if (year.employer > 0) detail += ` · employer's ${formatMoney(year.employer)} is under 80CCD(2), not counted here`;
      return item(`nps:${holding.id}`, holding.name, detail, year.own);
    });

  const sections: TaxSection[] = [
    { key: "c80", title: "Investments and premiums", limit: taxLimits.c80, used: sumOfItems(c80), items: c80 },
    {
      key: "d80",
      title: "Health insurance",
      limit: senior ? taxLimits.d80Senior : taxLimits.d80,
      used: sumOfItems(d80.filter((entry) => entry.key !== "d80:parents")),
      items: d80,
    },
    { key: "nps", title: "NPS, over and above the ₹1.5 L", limit: taxLimits.nps, used: sumOfItems(nps), items: nps },
  ];

  const tdsThreshold = tdsThresholdFor(fy, senior);
  const interest = interestPools(ofType("fd", "rd", "small_saving", "bond", "sgb"), fy, tdsThreshold);
  return {
    fy,
    fyLabel: fyLabel(fy),
    newAct: fy >= newActFromFy,
    senior,
    labels: taxSectionLabels(fy),
    sections,
    interest,
    interestTotal: interest.reduce((sum, pool) => sum + pool.amount - pool.exempt, 0),
    tdsThreshold,
    house: inputs.properties.map((property) => ({ id: property.id, name: property.name, tax: houseTax.get(property.id)! })),
  };
}

/**
 * Interest by institution, largest first; NRE and FCNR interest is exempt,
 * NRO taxed apart. A gold bond's coupon comes from the government, not from
 * the bank it was bought through, so each bond is a payer of its own.
 */
function interestPools(holdings: TaxHolding[], fy: number, threshold: number): InterestPool[] {
  const pools = new Map<string, InterestPool>();
  for (const holding of holdings) {
    const interest = interestIncomeInFy(holding, fy);
    if (!(interest > 0)) continue;
    const goldBond = holding.type === "sgb";
    const institution =
      (goldBond ? "" : (holding.institution ?? "").trim()) || (holding.type === "small_saving" ? "Post office" : holding.name);
    let pool = pools.get(institution);
    if (!pool) pools.set(institution, (pool = { institution, amount: 0, exempt: 0, nro: 0, noTds: 0, tdsLikely: false }));
    pool.amount += interest;
    if (goldBond) pool.noTds += interest;
    const kind = storedText(holding.data.account_kind);
    if (kind === "nre" || kind === "fcnr") pool.exempt += interest;
    if (kind === "nro") pool.nro += interest;
  }
  const list = [...pools.values()];
  for (const pool of list) pool.tdsLikely = pool.amount - pool.exempt - pool.nro - pool.noTds > threshold;
  return list.sort((a, b) => b.amount - a.amount);
}
