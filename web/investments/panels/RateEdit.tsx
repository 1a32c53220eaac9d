import { InlineInput } from "../../ui";
import { type PathChoice, typedRate } from "./whatIfPath";

export type RateEditProps = { choice: Extract<PathChoice, { kind: "rate" }>; onChange: (choice: PathChoice) => void };

const shownRate = (rate: number) => String(Number((rate * 100).toFixed(2)));

export const RATE_BOUNDS = "Enter a yearly rate above −50% and below 50%";
const rateRefusal = (text: string) => (typedRate(text) === null ? RATE_BOUNDS : null);

/** A comparison's yearly rate in percent, taken when the field is left and only strictly within ±50 %; a refused one shows why and the rate in use comes back. */
export function RateEdit({ choice, onChange }: RateEditProps) {
  return (
    <span className="inline-flex items-center gap-1 text-[12.5px] text-muted">
      at
      <InlineInput
        aria-label={`${choice.label} rate (% a year)`}
        inputMode="decimal"
        className="num h-7! w-16! px-1.5 text-right"
        value={shownRate(choice.rate)}
        required={RATE_BOUNDS}
        check={rateRefusal}
        onCommit={(text) => {
          const rate = typedRate(text)!;
          if (rate !== choice.rate) onChange({ ...choice, rate });
        }}
      />
      %
    </span>
  );
}
