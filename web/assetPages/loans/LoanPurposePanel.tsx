import { Link } from "react-router";
import { DetailSection } from "../../charts";
import { propertyInput, propertyMonthCarry, propertyPosition, usePropertyDetail, type LoanSummary } from "../../finance";
import { loanPurposeLines } from "./loanPurpose";
import { PanelLines } from "./PanelLines";

type LoanPurposePanelProps = { propertyId: number; summary: LoanSummary; date: string };

const text = (value: unknown) => (typeof value === "string" ? value.trim() : "");

/** The property the loan paid for: its value against every loan on it, and what its rent covers. */
export function LoanPurposePanel({ propertyId, summary, date }: LoanPurposePanelProps) {
  const detail = usePropertyDetail(propertyId);
  const property = detail.data;
  if (!property || property.asset.type !== "real_estate") return null;
  const input = propertyInput(property.data, property.parts);
  const name = String(property.asset.name ?? "");
  const lines = loanPurposeLines({
    name: (
      <Link to={`/property/${propertyId}`} className="text-primary hover:underline">
        {name}
      </Link>
    ),
    kind: text(property.data.kind),
    address: text(property.data.address),
    position: propertyPosition(input, date),
    loans: input.loans.length,
    owed: summary.outstanding,
    month: propertyMonthCarry(input, date.slice(0, 7)),
  });
  return (
    <DetailSection
      title="Property"
      sub="What this loan paid for"
      action={
        <Link to={`/property/${propertyId}`} className="text-[13px] text-primary hover:underline">
          Open
        </Link>
      }
    >
      <PanelLines lines={lines} />
    </DetailSection>
  );
}
