import { DetailSection } from "../../charts";
import type { ForeclosureQuote, LoanSummary } from "../../finance";
import { type GoldPledge, goldPledgedLines } from "./goldPledged";
import { PanelLines } from "./PanelLines";

type GoldPledgedPanelProps = { pledge: GoldPledge; quote: ForeclosureQuote | null; summary: LoanSummary; goldPerGram: number | null };

/** The pledged gold's worth today against what the loan owes with its interest. */
export function GoldPledgedPanel({ pledge, quote, summary, goldPerGram }: GoldPledgedPanelProps) {
  return (
    <DetailSection title="Gold pledged" sub="What the pledged gold is worth against what you owe">
      <PanelLines lines={goldPledgedLines(pledge, quote, summary, goldPerGram)} />
    </DetailSection>
  );
}
