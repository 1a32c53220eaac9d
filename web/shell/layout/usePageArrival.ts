import { type RefObject, useEffect, useRef } from "react";
import { useLocation } from "react-router";
import { focusPageHeading, takeHeadingFocusOnArrival } from "../../ui";
import { routeOf, windowTitle } from "../pageRoutes";

/**
 * What a change of page does in the page's column `main`: it opens at its
 * top (the column keeps the previous page's offset otherwise), the window
 * title names the new page, and focus goes to the page's heading, so that a
 * screen reader says where the user now is and the next Tab starts in the
 * page, not back in the sidebar. Pages show `Loading` before their heading,
 * so the heading is waited for. The app's first page keeps focus where it
 * is, except after an unlock (focusHeadingOnArrival): the form that held
 * focus went with the vault screens.
 */
export function usePageArrival(main: RefObject<HTMLElement | null>): void {
  const { pathname } = useLocation();
  const firstPage = useRef(true);

  useEffect(() => {
    const column = main.current;
    if (!column) return;
    column.scrollTop = 0;
    const moveFocus = !firstPage.current || takeHeadingFocusOnArrival();
    firstPage.current = false;
    const named = routeOf(pathname)?.title ?? null;
    if (named) document.title = windowTitle(named);

    // The heading found when the path changed may still be the previous
    // page's, drawn until the new page replaces it: one heading drawn after
    // it is arrived at as well.
    const seen: Element[] = [];
    const arrive = () => {
      const heading = column.querySelector("h1");
      if (!heading || seen.includes(heading)) return false;
      seen.push(heading);
      // And again once the heading is drawn, for a page that grew from its Loading step.
      column.scrollTop = 0;
      if (!named) document.title = windowTitle(heading.textContent);
      if (moveFocus) focusPageHeading();
      return seen.length === 2;
    };
    if (arrive()) return;
    const watch = new MutationObserver(() => {
      if (arrive()) watch.disconnect();
    });
    watch.observe(column, { childList: true, subtree: true });
    return () => watch.disconnect();
  }, [main, pathname]);

  // Locked again: the vault screens have no page to name.
  useEffect(() => () => void (document.title = windowTitle(null)), []);
}
