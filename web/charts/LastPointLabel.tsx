// The value written beside a chart's last point. The point sits at the right
// edge, so the text ends at the point instead of centring on it and being cut.

type DotBox = { x?: number; y?: number; width?: number; height?: number };

export function lastPointLabel(text: string, place: "above" | "below") {
  return function LastPointLabel({ viewBox }: { viewBox?: DotBox }) {
    const x = (viewBox?.x ?? 0) + (viewBox?.width ?? 0);
    const top = viewBox?.y ?? 0;
    const y = place === "above" ? top - 6 : top + (viewBox?.height ?? 0) + 14;
    return (
      <text x={x} y={y} textAnchor="end" fontSize={11.5} fontWeight={600} fill="var(--ink-2)" className="num">
        {text}
      </text>
    );
  };
}
