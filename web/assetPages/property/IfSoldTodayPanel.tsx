import { DetailSection } from "../../charts";
import type { PropertyCapitalGain } from "../../finance";
import { PropertyGainPanel } from "./PropertyGainPanel";

export function IfSoldTodayPanel({ gain, resident }: { gain: PropertyCapitalGain | null; resident: boolean }) {
  if (!gain) return null;
  return (
    <DetailSection title="If sold today" sub="At the latest value, before brokerage: the gain and the tax on it">
      <PropertyGainPanel gain={gain} resident={resident} />
    </DetailSection>
  );
}
