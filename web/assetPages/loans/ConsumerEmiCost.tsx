import { DetailSection } from "../../charts";
import type { LoanSummary } from "../../finance";
import { consumerCostLines, discountCoversInterest } from "./consumerCost";
import { PanelLines } from "./PanelLines";

type ConsumerEmiCostProps = { data: Readonly<Record<string, unknown>>; summary: LoanSummary };

/** A purchase on EMI: its interest, GST and fees against the discount that came with it. */
export function ConsumerEmiCost({ data, summary }: ConsumerEmiCostProps) {
  const price = Number(data.price) || 0;
  const discount = Number(data.discount) || 0;
  const item = typeof data.item === "string" ? data.item.trim() : "";
  return (
    <DetailSection title="What it really cost" sub={item || "The purchase on EMI"}>
      <PanelLines lines={consumerCostLines(summary, price, discount)} />
      {discountCoversInterest(discount, summary.interestPaid + summary.interestToCome) && (
        <p className="mt-3 text-[12.5px] text-ink-2">The discount covers the interest, so what it costs is the GST and the fee.</p>
      )}
    </DetailSection>
  );
}
