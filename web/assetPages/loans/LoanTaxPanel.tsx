import { useState } from "react";
import { Link } from "react-router";
import { DetailSection } from "../../charts";
import { fyOf, loanTaxForFy } from "../../finance";
import { fyLabel } from "../../format";
import { Select } from "../../ui";
import { countsInPropertyTax, loanTaxFooter, loanTaxLines, taxYearChoices } from "./loanTaxLines";
import { PanelLines } from "./PanelLines";

type LoanTaxPanelProps = { data: Readonly<Record<string, unknown>>; date: string; propertyId: number | null };

/** What the loan's payments in a financial year count for in tax, this year or one of the two before. */
export function LoanTaxPanel({ data, date, propertyId }: LoanTaxPanelProps) {
  const currentFy = fyOf(date);
  const [fy, setFy] = useState(currentFy);
  const tax = loanTaxForFy(data, fy);
  return (
    <DetailSection
      title="Tax this year"
      sub="What was paid in the year, and where it counts"
      action={
        <Select aria-label="Financial year" value={String(fy)} onChange={(event) => setFy(Number(event.target.value))}>
          {taxYearChoices(currentFy).map((year) => (
            <option key={year} value={year}>
              {fyLabel(year)}
            </option>
          ))}
        </Select>
      }
    >
      <PanelLines lines={loanTaxLines(tax, fy)} />
      <p className="mt-3 text-[12px] text-muted">
        {loanTaxFooter(tax, fy, currentFy)}
        {propertyId !== null && countsInPropertyTax(tax) && (
          <>
            {" "}
            <Link to={`/property/${propertyId}`} className="text-primary underline underline-offset-2">
              See the property's tax working
            </Link>
            .
          </>
        )}
      </p>
    </DetailSection>
  );
}
