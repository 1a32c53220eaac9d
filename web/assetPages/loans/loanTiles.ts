// The four headline figures of a loan's page, chosen by its kind.
import type { Kpi } from "../../charts";
import type { EducationLoanStatus, ForeclosureQuote, LoanKind, LoanSummary, LoanTaxYear, VehicleValue } from "../../finance";
import { formatDate, formatMoney, formatMonth, formatNumber, formatPct, fyLabel } from "../../format";
import { pledgedGoldValue } from "./goldPledged";
import { spanText } from "./loanTexts";

export type LoanTileInput = {
  kind: Pick<LoanKind, "kpis" | "secured">;
  summary: LoanSummary;
  /** The closing date, "" when closed without one, null while open. */
  closedOn: string | null;
  floating: boolean;
  quote: ForeclosureQuote | null;
  vehicle: VehicleValue | null;
  /** What a consumer purchase cost and its discount. */
  price: number;
  discount: number;
  /** Gold pledged, grams and karat, and the price of 24-karat gold a gram. */
  grams: number;
  karat: number;
  goldPerGram: number | null;
  /** An education loan's payouts and study period, and its tax in this financial year. */
  education: EducationLoanStatus | null;
  preEmi: "paid" | "added";
  tax: LoanTaxYear | null;
  fy: number;
  date: string;
};

const closed = (input: LoanTileInput) => input.closedOn !== null;

function outstandingTile({ summary, closedOn }: LoanTileInput): Kpi {
  if (closedOn !== null) {
    return { label: "Repaid", value: formatMoney(summary.principal), sub: closedOn ? `closed ${formatDate(closedOn)}` : "closed" };
  }
  const repaid = `${formatPct(summary.repaidPct, 0)} of ${formatMoney(summary.principal)} repaid`;
  return {
    label: "Outstanding",
    value: formatMoney(summary.outstanding),
    sub: summary.prepaid > 0 ? `${repaid} · ${formatMoney(summary.prepaid)} prepaid` : repaid,
  };
}

function emiTile(input: LoanTileInput, length: "short" | "long"): Kpi {
  const { summary } = input;
  if (closed(input)) return { label: "EMI", value: formatMoney(summary.emi), sub: `at ${summary.rate}%` };
  const parts =
    length === "short"
      ? [`${summary.emisPaid} of ${summary.emisTotal} paid`]
      : [summary.nextDue ? `next ${formatDate(summary.nextDue.date)}` : "no EMIs left"];
  if (summary.emiThen !== null) parts.push(`then ${formatMoney(summary.emiThen)}`);
  if (length === "long") parts.push(`${summary.rate}% ${input.floating ? "floating" : "fixed"}`);
  return { label: "EMI", value: formatMoney(summary.emi), sub: parts.join(" · ") };
}

function endTile(input: LoanTileInput): Kpi {
  const { monthsSooner, endDate } = input.summary;
  const sub =
    monthsSooner > 0
      ? `${spanText(monthsSooner)} sooner than first agreed`
      : monthsSooner < 0
        ? `${spanText(monthsSooner)} later than first agreed`
        : "as first agreed";
  return { label: closed(input) ? "Planned end" : "Ends", value: formatMonth(endDate), sub };
}

function closeTile({ quote }: LoanTileInput): Kpi {
  if (!quote) return { label: "To close today", value: "—" };
  const sub = quote.lockInUntil
    ? `lock-in until ${formatDate(quote.lockInUntil)}`
    : quote.charge > 0
      ? `incl. ${formatMoney(quote.charge)} charge`
      : "no foreclosure charge";
  return { label: "To close today", value: formatMoney(quote.total), sub };
}

function vehicleTile({ vehicle, summary, closedOn }: LoanTileInput): Kpi {
  if (!vehicle) return { label: "Vehicle value", value: "—", sub: "add the on-road price" };
  const excess = vehicle.value - summary.outstanding;
  const sub =
    closedOn !== null
      ? "yours, loan repaid"
      : excess >= 0
        ? `${formatMoney(excess)} more than you owe`
        : `you owe ${formatMoney(-excess)} more than it's worth`;
  return { label: "Vehicle value", value: formatMoney(vehicle.value), sub };
}

function costTile({ summary }: LoanTileInput): Kpi {
  const parts = [
    summary.repaidPerRupee !== null ? `₹${formatNumber(summary.repaidPerRupee, 2)} for every ₹1` : null,
    summary.effectiveRate !== null ? `${formatPct(summary.effectiveRate, 2)} effective` : null,
  ].filter((part): part is string => part !== null);
  return { label: "Cost of borrowing", value: formatMoney(summary.totalCost), sub: parts.join(" · ") || undefined };
}

function goldTiles(input: LoanTileInput): Kpi[] {
  const { quote, summary, grams, karat, goldPerGram, date } = input;
  const owed = quote ? quote.owed + quote.interest : summary.outstanding;
  const value = pledgedGoldValue(grams, karat, goldPerGram);
  const first: Kpi = closed(input)
    ? outstandingTile(input)
    : { label: "Owed today", value: formatMoney(owed), sub: quote && quote.interest > 0 ? `${formatMoney(quote.interest)} interest so far` : undefined };
  const monthsLeft = summary.endDate ? Math.max(0, Math.round((Date.parse(summary.endDate) - Date.parse(date)) / 86_400_000 / 30.44)) : 0;
  return [
    first,
    { label: "Gold value", value: value === null ? "—" : formatMoney(value), sub: grams > 0 ? `${formatNumber(grams, 1)} g · ${karat}K` : "add the grams" },
    { label: "Loan against gold", value: value ? formatPct(owed / value, 0) : "—", sub: "of the gold's value today" },
    {
      label: closed(input) ? "Was due" : "Due",
      value: formatDate(summary.endDate),
      sub: closed(input) ? undefined : `in ${spanText(monthsLeft)}`,
    },
  ];
}

function consumerCostTile({ summary, price, discount }: LoanTileInput): Kpi {
  const real = summary.totalCost - discount;
  return {
    label: "Real cost",
    value: formatMoney(real),
    sub: price > 0 ? `${formatPct(real / price, 1)} on top of the price` : "interest, GST and fees, less any discount",
  };
}

function standardInterestTile({ summary, closedOn }: LoanTileInput): Kpi {
  return {
    label: "Interest paid",
    value: formatMoney(summary.interestPaid),
    sub: closedOn !== null ? `${formatMoney(summary.chargesTotal)} in charges` : `${formatMoney(summary.interestToCome)} still to come`,
  };
}

function studyTiles(status: EducationLoanStatus, preEmi: LoanTileInput["preEmi"]): Kpi[] {
  const added = preEmi === "added";
  return [
    {
      label: "Owed today",
      value: formatMoney(status.paidOut + (added ? status.builtUp : 0)),
      sub: added ? `incl. ${formatMoney(status.builtUp)} interest built up` : "interest paid each month",
    },
    { label: "Paid out", value: formatMoney(status.paidOut), sub: `of ${formatMoney(status.sanctioned)} sanctioned` },
    added
      ? { label: "Interest built up", value: formatMoney(status.builtUp), sub: "added to the loan when EMIs start" }
      : { label: "Interest paid", value: formatMoney(status.interestPaid), sub: "while studying" },
    { label: "EMIs start", value: formatMonth(status.emiStart), sub: `about ${formatMoney(status.firstEmi)} a month` },
  ];
}

function taxTiles({ tax, fy }: LoanTileInput): Kpi[] {
  const window = tax?.window ?? null;
  const left = window ? Math.max(0, window.lastFy - fy + (tax?.inWindow ? 1 : 0)) : null;
  return [
    {
      label: "80E interest this year",
      value: formatMoney(tax?.interest ?? 0),
      sub: tax?.inWindow ? "deductible in full (old regime)" : "outside the 80E years",
    },
    window
      ? { label: "80E years left", value: String(left), sub: `${fyLabel(window.firstFy)} to ${fyLabel(window.lastFy)}` }
      : { label: "80E years left", value: "—" },
  ];
}

/** The tiles of the loan's kind of figures; an education loan without its payouts uses the standard set. */
export function loanTiles(input: LoanTileInput): Kpi[] {
  if (input.kind.kpis === "education" && input.education) {
    return input.education.studying
      ? studyTiles(input.education, input.preEmi)
      : [outstandingTile(input), emiTile(input, "short"), ...taxTiles(input)];
  }
  switch (input.kind.kpis) {
    case "short":
      return [
        outstandingTile(input),
        emiTile(input, "short"),
        input.kind.secured === "vehicle" ? vehicleTile(input) : costTile(input),
        closed(input) ? endTile(input) : closeTile(input),
      ];
    case "gold":
      return goldTiles(input);
    case "consumer":
      return [outstandingTile(input), emiTile(input, "short"), consumerCostTile(input), endTile(input)];
    default:
      return [outstandingTile(input), emiTile(input, "long"), standardInterestTile(input), endTile(input)];
  }
}
