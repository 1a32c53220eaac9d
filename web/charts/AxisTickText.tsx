/** What Recharts hands a tick of its own drawing (the parts read here). */
type TickProps = {
  x?: number | string;
  y?: number | string;
  textAnchor?: "start" | "middle" | "end" | "inherit";
  verticalAnchor?: "start" | "middle" | "end";
  payload?: { value: unknown };
  index?: number;
  visibleTicksCount?: number;
  tickFormatter?: (value: never, index: number) => string;
  className?: string;
};

// The offsets Recharts' own text gives one line, so ticks sit where they did.
const dyOf = { start: "0.71em", middle: "0.355em", end: "0" } as const;

/**
 * An axis label drawn as plain SVG text. Recharts' own tick text is handed
 * the axis's width and so measures every word in the document before it
 * draws; an axis label is one short word and needs none of it. With
 * `lastEndsAtPoint` the last label of an axis of points ends at its point,
 * inside the chart, rather than centred on the chart's edge and cut off.
 *
 * `placed`: for an axis whose ticks our code chose and spaced, every one
 * shown. Its labels then go without Recharts' class: finding a label by that
 * class, Recharts reads the label's computed font (a style pass over the
 * whole page) and draws the axis a second time with it, for a measuring
 * that such an axis never does.
 */
export function tickText(style: { fontSize: number; fill: string }, { lastEndsAtPoint = false, placed = false } = {}) {
  return function AxisTickText(props: TickProps) {
    const { x, y, verticalAnchor = "end", payload, index = 0, visibleTicksCount = 0, tickFormatter, className } = props;
    const value = payload?.value;
    const text = tickFormatter ? tickFormatter(value as never, index) : String(value ?? "");
    const textAnchor = lastEndsAtPoint && index === visibleTicksCount - 1 ? "end" : props.textAnchor;
    return (
      <text x={x} y={y} dy={dyOf[verticalAnchor]} textAnchor={textAnchor} fontSize={style.fontSize} fill={style.fill} className={placed ? undefined : className}>
        {text}
      </text>
    );
  };
}
