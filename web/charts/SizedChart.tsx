import { type ReactNode, useLayoutEffect, useRef, useState } from "react";

type SizedChartProps = {
  height: number;
  /** The chart at the box's width in pixels; called only once the width is known. */
  children: (width: number) => ReactNode;
};

/**
 * A box as wide as its container holding a chart drawn at that width. The
 * width is read in a layout effect, before the browser paints: the chart's
 * render then lands in the same frame as the page around it, where a resize
 * observer would answer after the page's layout and draw the chart again.
 * The observer still follows later changes of the width.
 */
export function SizedChart({ height, children }: SizedChartProps) {
  const box = useRef<HTMLDivElement>(null);
  const [width, setWidth] = useState(0);
  useLayoutEffect(() => {
    const element = box.current;
    if (!element) return;
    setWidth(element.clientWidth);
    const observer = new ResizeObserver(() => setWidth(element.clientWidth));
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return (
    <div ref={box} style={{ height }}>
      {width > 0 && children(width)}
    </div>
  );
}
