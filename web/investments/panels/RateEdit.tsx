import { useState } from "react";
import { Input } from "../../ui";
import { type PathChoice, typedRate } from "./whatIfPath";

export type RateEditProps = { choice: Extract<PathChoice, { kind: "rate" }>; onChange: (choice: PathChoice) => void };

const shownRate = (rate: number) => String(Number((rate * 100).toFixed(2)));

/** A comparison's yearly rate in percent, taken when the field is left and only strictly within ±50 %. */
export function RateEdit({ choice, onChange }: RateEditProps) {
  const [text, setText] = useState(() => shownRate(choice.rate));
  const leave = () => {
    const rate = typedRate(text);
    if (rate === null) setText(shownRate(choice.rate));
    else if (rate !== choice.rate) onChange({ ...choice, rate });
  };
  return (
    <span className="inline-flex items-center gap-1 text-[12.5px] text-muted">
      at
      <Input
        aria-label={`${choice.label} rate (% a year)`}
        inputMode="decimal"
        className="num h-7! w-16! px-1.5 text-right"
        value={text}
        onChange={(event) => setText(event.target.value)}
        onBlur={leave}
        onKeyDown={(event) => {
          if (event.key === "Enter") event.currentTarget.blur();
        }}
      />
      %
    </span>
  );
}
