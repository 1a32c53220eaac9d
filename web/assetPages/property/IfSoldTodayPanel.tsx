import { DetailSection } from "../../charts";
import type { PropertyCapitalGain } from "../../finance";
import { PropertyGainPanel } from "./PropertyGainPanel";

export function IfSoldTodayPanel({ gain }: { gain: PropertyCapitalGain | null }) {
  if (!gain) return null;
  return (
    <DetailSection title="If sold today" sub="At the latest value, before brokerage: the gain and the tax on it">
      <PropertyGainPanel gain={gain} />
    </DetailSection>
  );
}
