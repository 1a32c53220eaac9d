import { type FocusEvent, type ReactNode, useLayoutEffect, useRef, useState } from "react";
import { joinClasses } from "./joinClasses";

export type ScrollBoxProps = {
  /** What the box holds ("Open lots"), said when the keyboard reaches it. */
  label: string;
  children: ReactNode;
  /** Whether it scrolls up and down too, under a height its `className` caps. */
  vertical?: boolean;
  className?: string;
};

/**
 * Whether the box holds more than it shows, followed as the window and its
 * content resize. Only the axes it is meant to scroll count: a box that
 * scrolls sideways scrolls a pixel up and down too when its content spills.
 */
function useOverflows(vertical: boolean) {
  const ref = useRef<HTMLDivElement>(null);
  const [overflows, setOverflows] = useState(false);
  useLayoutEffect(() => {
    const box = ref.current;
    if (!box) return;
    const measure = () => setOverflows(box.scrollWidth > box.clientWidth || (vertical && box.scrollHeight > box.clientHeight));
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(box);
    if (box.firstElementChild) observer.observe(box.firstElementChild);
    return () => observer.disconnect();
  }, [vertical]);
  return { ref, overflows };
}

/**
 * The box a wide table scrolls in when the window is narrow. While it hides
 * part of its table it is a named region and a Tab stop, so the keyboard
 * reaches it and scrolls it with the arrow keys. A row that takes focus keeps
 * its first cell, the row's name, in view: the browser would bring the middle
 * of a row wider than the box into view, scrolling the name away.
 */
export function ScrollBox({ label, children, vertical = false, className }: ScrollBoxProps) {
  const { ref, overflows } = useOverflows(vertical);
  const keepRowNameInView = (event: FocusEvent<HTMLDivElement>) => {
    if (event.target instanceof HTMLTableRowElement) event.target.cells[0]?.scrollIntoView({ block: "nearest", inline: "nearest" });
  };
  return (
    <div
      ref={ref}
      className={joinClasses("overflow-x-auto focus-visible:outline-offset-[-2px]", vertical && "overflow-y-auto", className)}
      onFocus={keepRowNameInView}
      {...(overflows && { role: "region", "aria-label": label, tabIndex: 0 })}
    >
      {children}
    </div>
  );
}
