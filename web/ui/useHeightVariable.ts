import { type RefObject, useLayoutEffect } from "react";

/**
 * Keeps the root's CSS variable `name` at the element's height in pixels
 * while it is mounted (0 px after), so that another part of the page can
 * keep room for it or stand beside it.
 */
export function useHeightVariable(element: RefObject<HTMLElement | null>, name: `--${string}`): void {
  useLayoutEffect(() => {
    const box = element.current;
    const root = document.documentElement.style;
    if (!box) return;
    const update = () => root.setProperty(name, `${box.offsetHeight}px`);
    update();
    const watch = new ResizeObserver(update);
    watch.observe(box);
    return () => {
      watch.disconnect();
      root.setProperty(name, "0px");
    };
  }, [element, name]);
}
