import { type ReactNode, useCallback, useId, useRef, useState } from "react";
import { ChartVoiceContext } from "./chartVoice";

/** What a chart's own element is given: its name and the id of its description. */
export type ChartLabel = { "aria-label": string; "aria-describedby": string };

export type ChartFrameProps = {
  /** What the chart shows: "Wealth and money put in, month by month". */
  name: string;
  /** Its figures in a sentence or two, for those who cannot see it. */
  description: string;
  children: (label: ChartLabel) => ReactNode;
};

/**
 * A chart as a screen reader meets it: a named stop (Recharts makes the
 * drawing a focusable application, whose arrow keys move the tooltip from
 * point to point) described by a short text, and a polite live region that
 * says the tooltip's figures while the chart has focus, so that moving along
 * it with the keys is heard.
 */
export function ChartFrame({ name, description, children }: ChartFrameProps) {
  const descriptionId = useId();
  const frame = useRef<HTMLDivElement>(null);
  const [spoken, setSpoken] = useState("");
  const speak = useCallback((text: string) => {
    if (frame.current?.contains(document.activeElement)) setSpoken(text);
  }, []);
  return (
    <ChartVoiceContext.Provider value={speak}>
      <div ref={frame}>
        {children({ "aria-label": name, "aria-describedby": descriptionId })}
        <p id={descriptionId} className="sr-only">
          {description}
        </p>
        <p aria-live="polite" className="sr-only">
          {spoken}
        </p>
      </div>
    </ChartVoiceContext.Provider>
  );
}
