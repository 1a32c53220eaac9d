import { RISE_BAR_WIDTH, type RiseScale, riseSegments } from "./riseBar";

const height = 12;

/** A year's saved and earned parts on the table's common scale. */
export function RiseBar({ saved, growth, scale }: { saved: number; growth: number; scale: RiseScale }) {
  return (
    <svg width={RISE_BAR_WIDTH} height={height} aria-hidden="true" className="inline-block align-middle">
      {riseSegments({ saved, growth }, scale).map((segment) => {
        if (segment.part === "saved" && segment.negative) {
          return (
            <rect
              key="saved"
              x={segment.x + 0.5}
              y={0.5}
              width={Math.max(0, segment.width - 1)}
              height={height - 1}
              fill="none"
              stroke="var(--contrib)"
              strokeDasharray="3 2"
            />
          );
        }
        const fill = segment.negative ? "var(--loss)" : segment.part === "saved" ? "var(--s5)" : "var(--primary)";
        return <rect key={segment.part} x={segment.x} y={0} width={segment.width} height={height} fill={fill} />;
      })}
      {scale.zone > 0 && <line x1={scale.zone} x2={scale.zone} y1={-1} y2={height + 1} stroke="var(--rule)" />}
    </svg>
  );
}
