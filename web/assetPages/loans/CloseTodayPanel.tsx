import { DetailSection } from "../../charts";
import type { ForeclosureQuote } from "../../finance";
import { closeTodayLines, lockInText } from "./closeToday";
import { PanelLines } from "./PanelLines";

type CloseTodayPanelProps = { quote: ForeclosureQuote; foreclosurePct: number; floating: boolean; interestToCome: number };

/** What it would take to repay the loan now, and the interest that would be spared. */
export function CloseTodayPanel({ quote, foreclosurePct, floating, interestToCome }: CloseTodayPanelProps) {
  const lockIn = lockInText(quote);
  return (
    <DetailSection title="Close it today" sub="What it would take to repay the loan now">
      <PanelLines lines={closeTodayLines(quote, foreclosurePct, floating, interestToCome)} />
      {lockIn && <p className="mt-3 text-[12.5px] text-ink-2">{lockIn}</p>}
    </DetailSection>
  );
}
