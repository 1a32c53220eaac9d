import { useId } from "react";

/** An id usable inside url(#…): React's ids carry characters that would need escaping. */
export function useGradientId(): string {
  return `grad-${useId().replace(/[^a-zA-Z0-9_-]/g, "")}`;
}

/** The fill under an area: the series colour faint at the top, almost nothing at the bottom. */
export function areaGradient(id: string, color: string) {
  return (
    <defs>
      <linearGradient id={id} x1="0" y1="0" x2="0" y2="1">
        <stop offset="0%" stopColor={color} stopOpacity={0.2} />
        <stop offset="100%" stopColor={color} stopOpacity={0.01} />
      </linearGradient>
    </defs>
  );
}
