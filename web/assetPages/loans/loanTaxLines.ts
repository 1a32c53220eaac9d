// What a loan's payments in one financial year count for in tax.
import type { LoanTaxYear } from "../../finance";
import { formatMoney, fyLabel } from "../../format";
import type { PanelLine } from "./PanelLines";

/** The year the select offers: this financial year and the two before it, newest first. */
export function taxYearChoices(currentFy: number): number[] {
  return [currentFy, currentFy - 1, currentFy - 2];
}

export function loanTaxLines(tax: LoanTaxYear, fy: number): PanelLine[] {
  const lines: PanelLine[] = [
    { label: "Interest paid", hint: tax.interestSection ? `Section ${tax.interestSection}` : "No deduction", value: formatMoney(tax.interest) },
    {
      label: "Principal repaid",
      hint: tax.principalSection ? `Section ${tax.principalSection}, prepayments included` : "No deduction",
      value: formatMoney(tax.principal),
    },
  ];
  if (tax.window) {
    lines.push({
      label: "80E years",
      hint: tax.window.firstFy > fy ? "Starts the year interest is first paid" : tax.inWindow ? "This year counts" : "This year is outside them",
      value: `${fyLabel(tax.window.firstFy)} to ${fyLabel(tax.window.lastFy)}`,
    });
  }
  return lines;
}

/** The footer before any link to the property: the engine's note, and a word on a year not yet over. */
export function loanTaxFooter(tax: LoanTaxYear, fy: number, currentFy: number): string {
  return fy === currentFy ? `${tax.note} The year isn't over: these are the payments up to its end, as scheduled.` : tax.note;
}

/** Interest under 24(b) counts in the linked property's own tax working, which the footer links to. */
export function countsInPropertyTax(tax: LoanTaxYear): boolean {
  return tax.interestSection === "24(b)";
}
